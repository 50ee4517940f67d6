#pragma once
// The running audio system behind Audio and AudioSource: the mixer, its output, the stream decoder,
// voice allocation and the retire list. Game thread only, apart from what the mixer runs.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/SdlAudioDevice.h"
#include "platform/audio/StreamDecoder.h"

namespace Engine {

class AudioClip;
class ClipStream;

class AudioSystem {
public:
    // The live system, or null when audio is off. The generation tells sources that the system
    // they bound their voice to has been replaced.
    static AudioSystem* Current();

    explicit AudioSystem(AudioMode requested);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    AudioMode Mode() const { return mode_; }
    uint64_t Generation() const { return generation_; }
    Mixer& GetMixer() { return *mixer_; }
    const Mixer& GetMixer() const { return *mixer_; }
    int BufferFrames() const { return device_.BufferFrames(); }
    // The real device's smoothed clock (nullptr on the virtual device).
    const AudioDeviceClock* DeviceClock() const { return mode_ == AudioMode::Device ? &device_.Clock() : nullptr; }

    int AcquireVoice();  // -1 (with a warning) when every voice is taken
    // Frees the voice, the clip and the stream once the mixer has applied every command sent so far.
    void ReleaseVoice(int voice, std::shared_ptr<AudioClip> clip, std::shared_ptr<ClipStream> stream);
    void Retire(std::shared_ptr<AudioClip> clip, std::shared_ptr<ClipStream> stream);
    std::shared_ptr<ClipStream> OpenStream(const AudioClip& clip);
    uint32_t NextPlayId() { return ++playId_; }
    void PlayOneShot(int parent, std::shared_ptr<AudioClip> clip, float volume);

    void Update();
    void Advance(double seconds);
    int64_t VirtualFramesPlayed() const { return virtualFrames_; }
    void SetCapture(bool capture) { capture_ = capture; }
    std::vector<float>& Output() { return output_; }
    AudioStats Stats() const;

private:
    struct Slot {
        bool inUse = false;
        bool oneShot = false;
        std::shared_ptr<AudioClip> clip;  // one-shots keep their clip here
        std::shared_ptr<ClipStream> stream;
    };
    struct Retired {
        uint64_t seq = 0;
        int voice = -1;
        std::shared_ptr<AudioClip> clip;
        std::shared_ptr<ClipStream> stream;
    };

    void Collect();
    bool WaitForStream(ClipStream& stream);

    AudioMode mode_ = AudioMode::Off;
    uint64_t generation_ = 0;
    std::unique_ptr<Mixer> mixer_;
    std::unique_ptr<StreamDecoder> decoder_;
    SdlAudioDevice device_;
    std::vector<Slot> slots_;
    std::vector<Retired> retired_;
    uint32_t playId_ = 0;

    // virtual device
    double virtualTime_ = 0.0;
    int64_t virtualFrames_ = 0;
    bool capture_ = false;
    std::vector<float> block_;
    std::vector<float> output_;
};

}  // namespace Engine
