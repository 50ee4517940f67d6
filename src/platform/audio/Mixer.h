#pragma once
// Our mixer: float, 48 kHz, stereo. Voices read decoded clips or stream rings and are resampled by
// linear interpolation at (clip rate / 48000) × pitch, which gives both the rate conversion and the
// pitch change (speed and pitch together).
//
// Thread hand-off: continuous parameters (volume, pitch, mute, loop) are atomics the game thread
// writes and the mixer reads once per block; discrete events (attach, play, pause, seek, …) go
// through a lock-free command queue in order. The mixer publishes play positions and the sequence
// number of the last command it applied, so the game thread knows when an old clip or stream is no
// longer referenced and can be freed (the mixing thread never frees memory).
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/audio/CommandQueue.h"

namespace Engine {

class AudioClip;
class ClipStream;

class Mixer {
public:
    static constexpr int kSampleRate = 48000;
    static constexpr int kChannels = 2;
    static constexpr int kMaxVoices = 64;
    static constexpr float kMinPitch = 0.5f;
    static constexpr float kMaxPitch = 3.0f;

    enum class CommandType { Attach, Detach, Play, Pause, Stop, Seek, PlayOneShot, StopOneShots, Release };

    struct Command {
        CommandType type = CommandType::Stop;
        int voice = -1;
        uint64_t seq = 0;                 // filled by Send
        uint32_t playId = 0;              // Play
        int64_t frame = 0;                // Seek
        const AudioClip* clip = nullptr;  // Attach, PlayOneShot
        ClipStream* stream = nullptr;     // Attach, PlayOneShot
        int parent = -1;                  // PlayOneShot: the voice whose volume and mute it follows
        float volume = 1.0f;              // PlayOneShot: scale on the parent's volume
    };

    // Written by the game thread, read by the mixer at each block.
    struct VoiceParams {
        std::atomic<float> volume{1.0f};
        std::atomic<float> pitch{1.0f};
        std::atomic<bool> mute{false};
        std::atomic<bool> loop{false};
    };

    // Written by the mixer after each block, read by the game thread.
    struct VoiceStatus {
        std::atomic<double> position{0.0};     // clip frames, fractional
        std::atomic<uint32_t> endedPlayId{0};  // the play id that ran to the end of a clip that does not loop
        std::atomic<bool> oneShotDone{true};
    };

    Mixer();
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // Game thread. Returns the command's sequence number, or 0 when the queue stayed full.
    uint64_t Send(Command command);
    uint64_t LastSentSeq() const { return nextSeq_ - 1; }
    uint64_t ProcessedSeq() const { return processedSeq_.load(std::memory_order_acquire); }
    VoiceParams& Params(int voice) { return params_[static_cast<size_t>(voice)]; }
    const VoiceStatus& Status(int voice) const { return status_[static_cast<size_t>(voice)]; }
    VoiceStatus& MutableStatus(int voice) { return status_[static_cast<size_t>(voice)]; }
    // True when the game thread is also the mixing thread (the virtual device): a full queue is then
    // drained in place instead of waited on.
    void SetInlineDrain(bool inlineDrain) { inlineDrain_ = inlineDrain; }

    // Mixing thread: applies pending commands, then mixes frameCount stereo frames into out.
    void Mix(float* out, int frameCount);
    // Mixing thread: called when a stream has no decoded frame ready. Returning true retries the pull.
    void SetStarvationHandler(std::function<bool(ClipStream&)> handler) { starvation_ = std::move(handler); }
    int64_t Underruns() const { return underruns_.load(std::memory_order_relaxed); }
    // Any thread: a voice's position together with the frames mixed in all when it was published,
    // read as one (false only if the mixer kept publishing all along).
    bool ReadPosition(int voice, double& position, int64_t& framesMixed) const;

private:
    struct Voice;

    void ApplyCommands();
    void Apply(const Command& command);
    void Seek(Voice& voice, int64_t frame);
    void RenderVoice(Voice& voice, float* out, int frameCount);
    bool Fetch(Voice& voice, int64_t frame, float* out);
    void End(Voice& voice);

    std::unique_ptr<std::array<Voice, kMaxVoices>> voices_;
    std::array<VoiceParams, kMaxVoices> params_;
    std::array<VoiceStatus, kMaxVoices> status_;
    CommandQueue<Command, 1024> queue_;
    uint64_t nextSeq_ = 1;
    std::atomic<uint64_t> processedSeq_{0};
    std::atomic<uint32_t> publishSeq_{0};  // odd while positions are being published
    std::atomic<int64_t> framesMixed_{0};
    std::atomic<int64_t> underruns_{0};
    uint64_t appliedSeq_ = 0;  // mixing thread's copy of processedSeq_
    bool inlineDrain_ = false;
    std::function<bool(ClipStream&)> starvation_;
};

}  // namespace Engine
