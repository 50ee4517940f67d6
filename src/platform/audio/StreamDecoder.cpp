#include "platform/audio/StreamDecoder.h"

#include <algorithm>
#include <chrono>

#include "platform/audio/ClipStream.h"
#include "platform/audio/Mixer.h"

namespace Engine {

StreamDecoder::StreamDecoder() : thread_([this] { Run(); }) {}

StreamDecoder::~StreamDecoder() {
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void StreamDecoder::Add(std::shared_ptr<ClipStream> stream) {
    {
        std::lock_guard lock(mutex_);
        streams_.push_back(std::move(stream));
        woken_ = true;
    }
    wake_.notify_all();
}

void StreamDecoder::Remove(const ClipStream* stream) {
    std::lock_guard lock(mutex_);
    std::erase_if(streams_, [stream](const std::shared_ptr<ClipStream>& s) { return s.get() == stream; });
}

void StreamDecoder::Wake() {
    {
        std::lock_guard lock(mutex_);
        woken_ = true;
    }
    wake_.notify_all();
}

int StreamDecoder::StreamCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(streams_.size());
}

void StreamDecoder::Run() {
    std::vector<std::shared_ptr<ClipStream>> work;
    work.reserve(Mixer::kMaxVoices);  // a stream opened later must not grow it on this thread
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            // The tick bounds how stale a ring can get when nobody calls Wake (a device callback may not).
            wake_.wait_for(lock, std::chrono::milliseconds(4), [this] { return quit_ || woken_; });
            if (quit_) return;
            woken_ = false;
            work = streams_;
        }
        // Decode round-robin, one chunk per stream per pass, until every ring is full.
        bool busy = true;
        while (busy) {
            busy = false;
            for (const auto& stream : work) {
                const int64_t before = stream->FramesDecoded();
                if (stream->Service()) {
                    busy = true;
                    framesDecoded_.fetch_add(stream->FramesDecoded() - before, std::memory_order_relaxed);
                }
            }
            std::lock_guard lock(mutex_);
            if (quit_) return;
        }
        work.clear();
    }
}

}  // namespace Engine
