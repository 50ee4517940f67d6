#pragma once
// The answer of the cloud services' dependency check, an operation a routine can wait for.
#include <atomic>

#include "platform/cloud/DependencyStatus.h"
#include "platform/core/AsyncOperation.h"

namespace Engine {

class DependencyCheck final : public AsyncOperation {
public:
    explicit DependencyCheck(DependencyStatus result) : result_(result) { done_ = true; }
    bool IsDone() const override { return done_; }
    float Progress() const override { return done_ ? 1.0f : 0.0f; }
    DependencyStatus Result() const { return result_; }

private:
    DependencyStatus result_;
    std::atomic<bool> done_{false};
};

}  // namespace Engine
