#pragma once
// The one shape every piece of asynchronous work reports through (scene loads, HTTP requests,
// clip loads), so a routine can wait on any of them.
namespace Engine {

class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;
    virtual bool IsDone() const = 0;     // finished, failed or cancelled
    virtual float Progress() const = 0;  // 0..1
};

}  // namespace Engine
