#pragma once
// An asynchronous clip load: the file is opened (and decoded, when short) on a worker thread.
#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "platform/audio/AudioClip.h"
#include "platform/core/AsyncOperation.h"

namespace Engine {

class AudioClipLoad final : public AsyncOperation {
public:
    AudioClipLoad(std::string address, AudioClipLoadType type, bool checkWhole = false);
    ~AudioClipLoad() override;  // waits for the worker
    AudioClipLoad(const AudioClipLoad&) = delete;
    AudioClipLoad& operator=(const AudioClipLoad&) = delete;

    bool IsDone() const override { return done_.load(std::memory_order_acquire); }
    float Progress() const override { return IsDone() ? 1.0f : 0.0f; }
    bool Failed() const { return IsDone() && !clip_; }
    // The loaded clip once done; null while loading and after a failure (the failure is logged).
    std::shared_ptr<AudioClip> Clip() const { return IsDone() ? clip_ : nullptr; }
    // Why a load with checkWhole failed its check, once done; empty otherwise.
    std::string CheckFailure() const { return IsDone() ? checkFailure_ : std::string(); }

private:
    std::shared_ptr<AudioClip> clip_;  // written by the worker before done_ is set
    std::string checkFailure_;         // likewise
    std::atomic<bool> done_{false};
    std::thread worker_;
};

}  // namespace Engine
