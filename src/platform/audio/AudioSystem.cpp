/*
 * Hands mixer voices to callers on the game thread, giving the mixer raw clip and stream pointers
 * while slots, callers or the retire list hold the owning references. Whatever is released waits
 * in retired_ until the mixer's processed sequence number reaches the one noted at release, and
 * Collect then frees it. With a device the callback does the mixing; on the virtual device Advance
 * mixes on the calling thread, turning elapsed seconds into frames. On a device, finished voices
 * are reclaimed by Update, or by AcquireVoice when the slots run out.
 */
#include "platform/audio/AudioSystem.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>

#include "platform/audio/AudioClip.h"
#include "platform/audio/ClipStream.h"
#include "platform/core/Log.h"

namespace Engine {
namespace {

constexpr int kVirtualBlockFrames = 480;  // 10 ms, the granularity of volume ramps on the virtual device
// Incremented before use, so the first system gets 1 and the 0 that an unbound AudioSource starts
// with matches no system.
uint64_t lastGeneration = 0;

}  // namespace

AudioSystem::AudioSystem(AudioMode requested)
    : generation_(++lastGeneration),
      mixer_(std::make_unique<Mixer>()),
      decoder_(std::make_unique<StreamDecoder>()),
      slots_(Mixer::kMaxVoices) {
    // Virtual is the starting point, so a device that fails to open falls through to the virtual
    // setup below.
    mode_ = AudioMode::Virtual;
    if (requested == AudioMode::Device) {
        std::string error;
        if (device_.Open(*mixer_, error)) {
            mode_ = AudioMode::Device;
#ifdef __EMSCRIPTEN__
            // The page's audio callback runs on the game thread between frames, so a full command
            // queue would never drain while the game waits for it: the game applies them itself.
            mixer_->SetInlineDrain(true);
#endif
            char line[160];
            std::snprintf(line, sizeof line,
                          "[Audio] Device opened: %d Hz, %d channels, %d frames per buffer (%.1f ms)",
                          Mixer::kSampleRate, Mixer::kChannels, device_.BufferFrames(),
                          1000.0 * device_.BufferFrames() / Mixer::kSampleRate);
            Debug::Log(line);
        } else {
            Debug::LogWarning("[Audio] Cannot open the audio device (" + error + "); using the virtual device");
        }
    }
    if (mode_ == AudioMode::Virtual) {
        // The game thread mixes here, so it may wait for the decoder instead of playing a gap.
        mixer_->SetInlineDrain(true);
        mixer_->SetStarvationHandler([this](ClipStream& stream) { return WaitForStream(stream); });
        block_.resize(static_cast<size_t>(kVirtualBlockFrames) * Mixer::kChannels);
        if (requested == AudioMode::Virtual) Debug::Log("[Audio] Virtual device: 48000 Hz, 2 channels");
    }
}

// The callback reads clips and streams through raw pointers, so it has to end before the members
// that own them are destroyed.
AudioSystem::~AudioSystem() {
    device_.Close();  // no callback runs after this
    decoder_.reset();
}

int AudioSystem::AcquireVoice() {
    // The second pass sees the slots that Collect freed after the first one found none.
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < slots_.size(); ++i) {
            if (!slots_[i].inUse) {
                slots_[i] = Slot{.inUse = true};
                return static_cast<int>(i);
            }
        }
        Collect();
    }
    Debug::LogWarning("[Audio] All " + std::to_string(Mixer::kMaxVoices) +
                      " voices are in use; the source stays silent");
    return -1;
}

// The caller's references move into the retire list because the mixer may still be reading the
// clip until it applies the Release. The slot stays in use until then, so the voice cannot be
// handed out early.
void AudioSystem::ReleaseVoice(int voice, std::shared_ptr<AudioClip> clip, std::shared_ptr<ClipStream> stream) {
    Mixer::Command command{.type = Mixer::CommandType::Release, .voice = voice};
    mixer_->Send(command);
    if (stream) decoder_->Remove(stream.get());
    retired_.push_back({mixer_->LastSentSeq(), voice, std::move(clip), std::move(stream)});
}

// Like ReleaseVoice, but sends nothing and keeps the slot: the -1 tells Collect to drop only the
// references. A command that makes the mixer let go of the clip must already have been sent, as
// the wait covers only earlier commands.
void AudioSystem::Retire(std::shared_ptr<AudioClip> clip, std::shared_ptr<ClipStream> stream) {
    if (stream) decoder_->Remove(stream.get());
    retired_.push_back({mixer_->LastSentSeq(), -1, std::move(clip), std::move(stream)});
}

std::shared_ptr<ClipStream> AudioSystem::OpenStream(const AudioClip& clip) {
    auto stream = std::make_shared<ClipStream>(clip.Path());
    decoder_->Add(stream);
    return stream;
}

// The clip must not be null. Nobody outside holds the new voice; its slot owns clip and stream
// until the mixer reports the end through oneShotDone.
void AudioSystem::PlayOneShot(int parent, std::shared_ptr<AudioClip> clip, float volume) {
    const int voice = AcquireVoice();
    if (voice < 0) return;
    Slot& slot = slots_[static_cast<size_t>(voice)];
    slot.oneShot = true;
    if (clip->IsStreaming()) slot.stream = OpenStream(*clip);
    slot.clip = std::move(clip);
    // Cleared before the command goes out: a flag left over from an earlier one-shot would let
    // Collect free the slot at once, and clearing it later could erase a real end.
    mixer_->MutableStatus(voice).oneShotDone.store(false, std::memory_order_release);
    Mixer::Command command{.type = Mixer::CommandType::PlayOneShot,
                           .voice = voice,
                           .clip = slot.clip.get(),
                           .stream = slot.stream.get(),
                           .parent = parent,
                           .volume = volume};
    // Zero means the command was dropped, so the mixer will not report an end; setting the flag
    // here lets Collect recover the slot.
    if (mixer_->Send(command) == 0) {
        mixer_->MutableStatus(voice).oneShotDone.store(true, std::memory_order_release);
    }
}

void AudioSystem::Collect() {
    const uint64_t processed = mixer_->ProcessedSeq();
    std::erase_if(retired_, [&](Retired& entry) {
        // With 40 processed, an entry noted at 41 stays and one noted at 40 goes.
        if (entry.seq > processed) return false;
        if (entry.voice >= 0) slots_[static_cast<size_t>(entry.voice)] = Slot{};
        return true;
    });
    for (size_t i = 0; i < slots_.size(); ++i) {
        Slot& slot = slots_[i];
        // The acquire pairs with the release in Mixer::End, which clears the voice first, so its
        // raw pointers are gone before the clip is freed here.
        if (slot.inUse && slot.oneShot &&
            mixer_->Status(static_cast<int>(i)).oneShotDone.load(std::memory_order_acquire)) {
            if (slot.stream) decoder_->Remove(slot.stream.get());
            slot = Slot{};
        }
    }
}

// Called from inside Mix when a stream has no frame ready. Poll also discards chunks left from
// before a seek, which makes room for the decoder to write the ones awaited.
bool AudioSystem::WaitForStream(ClipStream& stream) {
    // Bounded so a broken disk cannot hang a headless run; the pull then counts as an underrun.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!stream.Poll() && !stream.HasFailed()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        decoder_->Wake();
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    return !stream.HasFailed();
}

void AudioSystem::Update() {
    Collect();
    decoder_->Wake();
}

void AudioSystem::Advance(double seconds) {
    if (mode_ != AudioMode::Virtual || seconds <= 0.0) return;
    // Two steps of 0.00001 s are 0.48 frames each and would both round to 0, while their total of
    // 0.96 gives 1 frame.
    virtualTime_ += seconds;
    // Rounding the running total, not each step, keeps the played frames equal to the clock.
    const auto target = static_cast<int64_t>(std::llround(virtualTime_ * Mixer::kSampleRate));
    while (virtualFrames_ < target) {
        // A step of 800 frames is mixed as 480 and then 320, so block_ is never overrun and only
        // its filled part is captured.
        const int frames = static_cast<int>(std::min<int64_t>(target - virtualFrames_, kVirtualBlockFrames));
        mixer_->Mix(block_.data(), frames);
        if (capture_) output_.insert(output_.end(), block_.begin(), block_.begin() + frames * Mixer::kChannels);
        virtualFrames_ += frames;
    }
    Collect();
}

AudioStats AudioSystem::Stats() const {
    AudioStats stats;
    // Released voices still count until Collect has cleared their slots.
    for (const Slot& slot : slots_) stats.voicesInUse += slot.inUse ? 1 : 0;
    stats.streams = decoder_->StreamCount();
    stats.streamFramesDecoded = decoder_->FramesDecoded();
    stats.streamBufferBytes = static_cast<size_t>(stats.streams) * ClipStream::BufferBytes();
    stats.underruns = mixer_->Underruns();
    return stats;
}

}  // namespace Engine
