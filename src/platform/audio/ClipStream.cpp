/*
 * Passes decoded stereo frames from the decoder thread to the mixing thread through a ring of
 * chunks, without locks. Service fills the chunk at writeIndex_ and sets its ready flag; Pull and
 * Poll read at readIndex_ and clear the flag to hand the chunk back. A seek travels the other way
 * in one atomic word, and its epoch tells both sides which chunks are out of date.
 */
#include "platform/audio/ClipStream.h"

#include "platform/core/Log.h"

namespace Engine {

ClipStream::ClipStream(std::string path) : path_(std::move(path)) {}

void ClipStream::RequestSeek(int64_t frame) {
    // Wraps at 24 bits to fit above the 40 frame bits. Epoch 1 with frame 48000 is stored as (1 <<
    // 40) | 48000, so the producer cannot see the epoch of one seek with the frame of another.
    epoch_ = (epoch_ + 1) & 0xFFFFFFu;
    const uint64_t frameBits = static_cast<uint64_t>(frame) & ((uint64_t{1} << kFrameBits) - 1);
    request_.store((uint64_t{epoch_} << kFrameBits) | frameBits, std::memory_order_release);
}

bool ClipStream::Poll() {
    for (;;) {
        Chunk& chunk = chunks_[readIndex_ % kChunkCount];
        if (!chunk.ready.load(std::memory_order_acquire)) return false;
        // A chunk from another epoch is dropped whole, even if it happens to contain the wanted
        // frame.
        if (chunk.epoch == epoch_ && readOffset_ < chunk.frames) return true;
        chunk.ready.store(false, std::memory_order_release);
        ++readIndex_;
        readOffset_ = 0;
    }
}

bool ClipStream::Pull(float* frame) {
    for (;;) {
        Chunk& chunk = chunks_[readIndex_ % kChunkCount];
        if (!chunk.ready.load(std::memory_order_acquire)) return false;
        // A used-up chunk is handed back on the call after its last frame, not with that frame.
        if (chunk.epoch != epoch_ || readOffset_ >= chunk.frames) {
            chunk.ready.store(false, std::memory_order_release);
            ++readIndex_;
            readOffset_ = 0;
            continue;
        }
        frame[0] = chunk.data[static_cast<size_t>(readOffset_) * 2];
        frame[1] = chunk.data[static_cast<size_t>(readOffset_) * 2 + 1];
        ++readOffset_;
        return true;
    }
}

bool ClipStream::Service() {
    if (failed_.load(std::memory_order_relaxed)) return false;
    if (!opened_) {
        std::string error;
        if (!file_.Open(path_, error)) {
            Debug::LogError("[Audio] Cannot stream " + path_ + ": " + error);
            failed_.store(true, std::memory_order_release);
            return false;
        }
        opened_ = true;
    }
    const uint64_t request = request_.load(std::memory_order_acquire);
    const auto epoch = static_cast<uint32_t>(request >> kFrameBits);
    // producerEpoch_ starts at a value no 24-bit epoch can have, so the first call always seeks to
    // the requested frame.
    if (epoch != producerEpoch_) {
        file_.Seek(static_cast<int64_t>(request & ((uint64_t{1} << kFrameBits) - 1)));
        producerEpoch_ = epoch;
    }
    Chunk& chunk = chunks_[writeIndex_ % kChunkCount];
    // The acquire pairs with the consumer's release, so its last reads are over before the data is
    // overwritten.
    if (chunk.ready.load(std::memory_order_acquire)) return false;  // ring full

    // The decoder wraps at the end of the file, so a looping voice finds the start already decoded;
    // a voice that does not loop simply never reads past its last frame.
    int filled = 0;
    int emptyReads = 0;
    // A 1000-frame file fills a 4096-frame chunk with four full passes and 96 frames of a fifth.
    // One empty read means the end and rewinds; a second in a row means the start gives nothing
    // either, which stops the loop.
    while (filled < kChunkFrames && emptyReads < 2) {
        const int64_t got = file_.ReadStereo(chunk.data.data() + static_cast<size_t>(filled) * 2,
                                             kChunkFrames - filled);
        if (got > 0) {
            filled += static_cast<int>(got);
            emptyReads = 0;
        } else {
            ++emptyReads;
            file_.Seek(0);
        }
    }
    if (filled == 0) {
        Debug::LogError("[Audio] Cannot stream " + path_ + ": no frames decoded");
        failed_.store(true, std::memory_order_release);
        return false;
    }
    // Written before ready is set, because the consumer reads these fields as soon as it sees the
    // flag. If a seek arrived during decoding, the old epoch makes the consumer discard the chunk.
    chunk.epoch = producerEpoch_;
    chunk.frames = filled;
    framesDecoded_.fetch_add(filled, std::memory_order_relaxed);
    chunk.ready.store(true, std::memory_order_release);
    ++writeIndex_;
    return true;
}

}  // namespace Engine
