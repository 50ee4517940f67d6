#pragma once
// The per-voice ring of decoded chunks of a streamed clip. One producer (the decoder thread) fills
// chunks; one consumer (whoever mixes: the device callback or the virtual clock) reads frames.
// Every chunk carries the seek epoch it was decoded for, so a seek never waits: the consumer bumps
// its epoch and drops the stale chunks it meets, while the producer moves the file to the new frame.
#include <array>
#include <atomic>
#include <cstdint>
#include <string>

#include "platform/audio/SoundFile.h"

namespace Engine {

class ClipStream {
public:
    static constexpr int kChunkFrames = 4096;
    static constexpr int kChunkCount = 12;  // ~1 s of 48 kHz audio ahead of the play position

    explicit ClipStream(std::string path);

    // Consumer side (mixing thread). Never blocks.
    void RequestSeek(int64_t frame);  // the next pulled frame will be this one
    bool Pull(float* frame);          // writes 2 floats; false when no decoded frame is ready
    bool Poll();                      // drops stale chunks; true when a frame is ready to pull
    bool HasFailed() const { return failed_.load(std::memory_order_acquire); }

    // Producer side (decoder thread). Decodes at most one chunk; true when it did some work.
    bool Service();

    int64_t FramesDecoded() const { return framesDecoded_.load(std::memory_order_relaxed); }
    static constexpr size_t BufferBytes() { return sizeof(float) * 2 * kChunkFrames * kChunkCount; }

private:
    struct Chunk {
        std::atomic<bool> ready{false};  // true: the consumer owns it; false: the producer does
        uint32_t epoch = 0;
        int frames = 0;
        std::array<float, kChunkFrames * 2> data{};
    };
    static constexpr int kFrameBits = 40;  // request word: epoch above, frame below

    std::string path_;
    std::array<Chunk, kChunkCount> chunks_;
    std::atomic<uint64_t> request_{0};  // epoch 0, frame 0: play from the start
    std::atomic<bool> failed_{false};
    std::atomic<int64_t> framesDecoded_{0};

    // consumer state
    uint64_t readIndex_ = 0;
    int readOffset_ = 0;
    uint32_t epoch_ = 0;

    // producer state
    SoundFile file_;
    bool opened_ = false;
    uint64_t writeIndex_ = 0;
    uint32_t producerEpoch_ = UINT32_MAX;
};

}  // namespace Engine
