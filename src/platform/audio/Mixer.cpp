/*
 * Turns voices into interleaved stereo output, resampling each by linear interpolation and adding
 * it to the block. The game side queues commands with Send; Mix applies them, renders the playing
 * voices, then publishes positions and the last applied sequence number. Volume, pitch, mute and
 * loop bypass the queue as atomics read once per voice and block. Voice state belongs to whichever
 * thread mixes, and the game side learns of it through the published status values.
 */
#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cstring>
#include <thread>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/ClipStream.h"
#include "platform/core/Log.h"

namespace Engine {

// Mixing-thread state of one voice. The resampler holds frame `index` in a and index + 1 in b; the
// next output sample lies at index + frac between them.
struct Mixer::Voice {
    // Borrowed, like stream: the game side keeps both alive until the command that drops them has
    // been processed.
    const float* data = nullptr;  // decoded stereo frames, or null when streamed
    ClipStream* stream = nullptr;
    int64_t frames = 0;
    // A 44100 Hz clip on 48000 Hz output gives 0.91875.
    double rateRatio = 1.0;  // clip rate / output rate
    bool attached = false;
    bool playing = false;
    bool oneShot = false;
    // Index of the voice whose volume, mute and pitch a one-shot follows.
    int parent = -1;
    float oneShotVolume = 1.0f;
    uint32_t playId = 0;

    int64_t index = 0;
    double frac = 0.0;
    float a[2] = {0, 0};
    float b[2] = {0, 0};
    // A set flag means that frame still has to be fetched. The flags outlast the block, so a voice
    // that ran dry picks up at the same frame.
    bool needA = true;
    bool needB = true;
    float gain = 0.0f;
    bool hasGain = false;  // false: the first block starts at its target gain without a ramp
};

Mixer::Mixer() : voices_(std::make_unique<std::array<Voice, kMaxVoices>>()) {}
Mixer::~Mixer() = default;

// Returns the command's sequence number, or 0 if it was dropped. The number advances only on
// success, so a dropped command leaves no gap.
uint64_t Mixer::Send(Command command) {
    command.seq = nextSeq_;
    bool pushed = queue_.TryPush(command);
    // Draining here is allowed only when mixing cannot run at the same time, since Apply changes
    // voice state without a lock.
    if (!pushed && inlineDrain_) {
        ApplyCommands();
        pushed = queue_.TryPush(command);
    }
    // A device callback drains the queue every few milliseconds; wait for it a little. A Detach or
    // Release is never dropped: the game thread frees the clip once it is applied.
    const bool mustArrive = command.type == CommandType::Detach || command.type == CommandType::Release;
    // Other commands give up after 2000 waits of at least 0.1 ms, about 0.2 s.
    for (int spin = 0; !pushed && (mustArrive || spin < 2000); ++spin) {
        if (spin == 2000) Debug::LogWarning("[Audio] Command queue full; waiting for the mixer");
        std::this_thread::sleep_for(std::chrono::microseconds(100));
        pushed = queue_.TryPush(command);
    }
    if (!pushed) {
        Debug::LogWarning("[Audio] Command queue full; a command was dropped");
        return 0;
    }
    return nextSeq_++;
}

void Mixer::ApplyCommands() {
    Command command;
    while (queue_.TryPop(command)) {
        Apply(command);
        // Kept private until Mix publishes it, so commands drained early by Send count as
        // processed only after the next block.
        appliedSeq_ = command.seq;
    }
}

void Mixer::Seek(Voice& voice, int64_t frame) {
    // In a 48000-frame clip, a seek to 50000 lands on 47999; an empty clip gives 0.
    voice.index = std::clamp<int64_t>(frame, 0, std::max<int64_t>(voice.frames - 1, 0));
    voice.frac = 0.0;
    voice.needA = true;
    voice.needB = true;
    // The stream gets the clamped index because pulled frames carry no number: the two must start
    // from the same place.
    if (voice.stream) voice.stream->RequestSeek(voice.index);
}

void Mixer::Apply(const Command& command) {
    Voice& voice = (*voices_)[static_cast<size_t>(command.voice)];
    switch (command.type) {
        case CommandType::Attach:
        case CommandType::PlayOneShot: {
            // A full reset puts index at 0, which matches a new stream's initial request, so
            // attaching needs no seek.
            voice = Voice{};
            voice.data = command.clip->Data();
            voice.stream = command.stream;
            voice.frames = command.clip->Samples();
            voice.rateRatio = static_cast<double>(command.clip->Frequency()) / kSampleRate;
            voice.attached = true;
            if (command.type == CommandType::PlayOneShot) {
                voice.oneShot = true;
                voice.parent = command.parent;
                voice.oneShotVolume = command.volume;
                voice.playing = true;
            }
            break;
        }
        case CommandType::Release:
            // One-shots read this voice's parameters, and the slot may next go to another source,
            // so they end with it. Detach leaves them running.
            for (int i = 0; i < kMaxVoices; ++i) {
                Voice& other = (*voices_)[static_cast<size_t>(i)];
                if (other.oneShot && other.parent == command.voice && other.attached) End(other);
            }
            voice = Voice{};
            break;
        case CommandType::Detach: voice = Voice{}; break;
        case CommandType::Play:
            if (!voice.attached) break;
            voice.playing = true;
            voice.playId = command.playId;
            break;
        // Index, fraction and gain stay, so playback continues between the same two frames.
        case CommandType::Pause: voice.playing = false; break;
        case CommandType::Stop:
            // Unlike running out in End, a Stop does not report an ended play id.
            voice.playing = false;
            voice.hasGain = false;
            if (voice.attached) Seek(voice, 0);
            break;
        case CommandType::Seek:
            if (voice.attached) Seek(voice, command.frame);
            break;
        case CommandType::StopOneShots:
            for (int i = 0; i < kMaxVoices; ++i) {
                Voice& other = (*voices_)[static_cast<size_t>(i)];
                if (other.oneShot && other.parent == command.voice && other.attached) End(other);
            }
            break;
    }
}

// The voice must be an element of voices_, since its slot is worked out from its address.
void Mixer::End(Voice& voice) {
    const auto slot = static_cast<size_t>(&voice - voices_->data());
    voice.playing = false;
    voice.hasGain = false;
    if (voice.oneShot) {
        // Cleared before the flag is raised, because the game thread may free the clip as soon as
        // it sees the flag.
        voice = Voice{};
        status_[slot].oneShotDone.store(true, std::memory_order_release);
        return;
    }
    // The id tells which Play ran out, so the end of an earlier one is not taken for the current
    // one.
    status_[slot].endedPlayId.store(voice.playId, std::memory_order_release);
    Seek(voice, 0);
}

// The frame number matters only for decoded clips; a stream hands out its next frame, so callers
// must ask in playing order. On false the caller keeps its position and tries again in the next
// block, which delays the sound rather than skipping part of it.
bool Mixer::Fetch(Voice& voice, int64_t frame, float* out) {
    if (voice.data) {
        out[0] = voice.data[frame * 2];
        out[1] = voice.data[frame * 2 + 1];
        return true;
    }
    if (voice.stream->Pull(out)) return true;
    if (starvation_ && !voice.stream->HasFailed() && starvation_(*voice.stream) && voice.stream->Pull(out)) return true;
    underruns_.fetch_add(1, std::memory_order_relaxed);
    return false;
}

void Mixer::RenderVoice(Voice& voice, float* out, int frameCount) {
    const size_t self = static_cast<size_t>(&voice - voices_->data());
    const VoiceParams& params = params_[voice.oneShot ? static_cast<size_t>(voice.parent) : self];
    const bool loop = !voice.oneShot && params.loop.load(std::memory_order_relaxed);
    const float pitch = std::clamp(params.pitch.load(std::memory_order_relaxed), kMinPitch, kMaxPitch);
    // Clip frames per output frame: 0.91875 at pitch 2 gives 1.8375.
    const double step = voice.rateRatio * pitch;
    // Mute only sets the gain to zero; the voice is still rendered, so its position moves on.
    float target = params.mute.load(std::memory_order_relaxed) ? 0.0f : params.volume.load(std::memory_order_relaxed);
    target *= voice.oneShotVolume * AudioListener::Volume();
    // Gain changes are ramped over the block so a volume fade has no steps that click.
    const float startGain = voice.hasGain ? voice.gain : target;
    voice.gain = target;
    voice.hasGain = true;

    for (int i = 0; i < frameCount; ++i) {
        if (voice.needA) {
            // A stream that failed before giving a frame ends the voice, which also frees a
            // one-shot's slot.
            if (voice.stream && voice.stream->HasFailed()) return End(voice);
            if (!Fetch(voice, voice.index, voice.a)) return;
            voice.needA = false;
            voice.needB = true;
        }
        // Moves one clip frame at a time, because a stream has to be pulled through even the
        // frames that are skipped. From frac 0.5, a step of 1.8375 gives 2.3375: two moves,
        // leaving 0.3375.
        while (voice.needB || voice.frac >= 1.0) {
            if (!voice.needB) {
                voice.frac -= 1.0;
                ++voice.index;
                voice.a[0] = voice.b[0];
                voice.a[1] = voice.b[1];
                if (voice.index >= voice.frames) {
                    if (!loop) return End(voice);
                    voice.index -= voice.frames;
                }
                voice.needB = true;
            }
            int64_t next = voice.index + 1;
            if (next >= voice.frames) {
                // The last frame fades into silence. When looping, it is blended with frame 0
                // instead, so the seam is interpolated like any other pair.
                if (!loop) {
                    voice.b[0] = voice.b[1] = 0.0f;
                    voice.needB = false;
                    continue;
                }
                next -= voice.frames;
            }
            if (!Fetch(voice, next, voice.b)) return;
            voice.needB = false;
        }
        const auto frac = static_cast<float>(voice.frac);
        // Using i + 1 makes the last frame of the block reach the target exactly, where the next
        // block's ramp begins.
        const float gain = startGain +
                           (target - startGain) * static_cast<float>(i + 1) / static_cast<float>(frameCount);
        out[i * 2] += (voice.a[0] + (voice.b[0] - voice.a[0]) * frac) * gain;
        out[i * 2 + 1] += (voice.a[1] + (voice.b[1] - voice.a[1]) * frac) * gain;
        voice.frac += step;
    }
}

void Mixer::Mix(float* out, int frameCount) {
    ApplyCommands();
    // Voices add to the buffer, so it has to start at zero; it also gives silence while the
    // listener is paused.
    std::memset(out, 0, sizeof(float) * static_cast<size_t>(frameCount) * kChannels);
    if (!AudioListener::IsPaused()) {
        for (Voice& voice : *voices_) {
            if (voice.attached && voice.playing) RenderVoice(voice, out, frameCount);
        }
    }
    const uint32_t s = publishSeq_.load(std::memory_order_relaxed);
    // An odd count marks an update in progress: 6 becomes 7 during the writes and 8 after them.
    // This relies on a single writer.
    publishSeq_.store(s + 1, std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_release);
    for (size_t i = 0; i < kMaxVoices; ++i) {
        const Voice& voice = (*voices_)[i];
        status_[i].position.store(static_cast<double>(voice.index) + voice.frac, std::memory_order_relaxed);
    }
    framesMixed_.store(framesMixed_.load(std::memory_order_relaxed) + frameCount, std::memory_order_relaxed);
    publishSeq_.store(s + 2, std::memory_order_release);
    // Stored last, so the positions published above already reflect every command this number
    // covers.
    processedSeq_.store(appliedSeq_, std::memory_order_release);
}

// Gives a position and a mixed-frame count from the same block, retrying if the count was odd or
// changed while reading. After 100 failed attempts it returns false, and the outputs may then be
// unset or mismatched and must not be used.
bool Mixer::ReadPosition(int voice, double& position, int64_t& framesMixed) const {
    for (int attempt = 0; attempt < 100; ++attempt) {
        const uint32_t s = publishSeq_.load(std::memory_order_acquire);
        if (s & 1u) continue;
        position = status_[static_cast<size_t>(voice)].position.load(std::memory_order_relaxed);
        framesMixed = framesMixed_.load(std::memory_order_relaxed);
        std::atomic_thread_fence(std::memory_order_acquire);
        if (publishSeq_.load(std::memory_order_relaxed) == s) return true;
    }
    return false;
}

}  // namespace Engine
