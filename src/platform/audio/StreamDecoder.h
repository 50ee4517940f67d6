#pragma once
// The thread that keeps every live clip stream topped up, so the mixing thread never touches a file.
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace Engine {

class ClipStream;

class StreamDecoder {
public:
    StreamDecoder();
    ~StreamDecoder();
    StreamDecoder(const StreamDecoder&) = delete;
    StreamDecoder& operator=(const StreamDecoder&) = delete;

    void Add(std::shared_ptr<ClipStream> stream);
    void Remove(const ClipStream* stream);
    void Wake();  // a frame went by or a consumer is starving: refill now rather than at the next tick

    int64_t FramesDecoded() const { return framesDecoded_.load(std::memory_order_relaxed); }
    int StreamCount() const;

private:
    void Run();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<std::shared_ptr<ClipStream>> streams_;
    bool quit_ = false;
    bool woken_ = false;
    std::atomic<int64_t> framesDecoded_{0};
    std::thread thread_;
};

}  // namespace Engine
