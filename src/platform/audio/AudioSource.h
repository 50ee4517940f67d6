#pragma once
// A playing voice as the game sees it: a clip, a play position and its settings. Game thread only.
// Owned by whatever behaviour plays it; destroying it while it plays is safe (the mixer lets go of
// its clip before the clip is freed). Works without a running audio system: settings are kept and
// take effect once a system runs.
#include <cstdint>
#include <memory>

namespace Engine {

class AudioClip;
class AudioSystem;
class ClipStream;

class AudioSource {
public:
    AudioSource() = default;
    ~AudioSource();
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    // Changing the clip stops the source and puts its position at the start.
    void SetClip(std::shared_ptr<AudioClip> clip);
    const std::shared_ptr<AudioClip>& Clip() const { return clip_; }

    void Play();     // from the current position; nothing without a clip; no restart while playing
    void Pause();    // keeps the position
    void UnPause();  // plays again after Pause (does nothing after Stop)
    void Resume() { UnPause(); }
    void Stop();  // position back to the start; also stops this source's one-shots
    // Plays a clip once on a voice of its own, following this source's volume, mute and pitch.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);

    double Time() const;  // seconds heard so far (at the clip's rate)
    void SetTime(double seconds);
    int64_t TimeSamples() const;  // clip frames heard so far
    void SetTimeSamples(int64_t frame);

    float Pitch() const { return pitch_; }
    void SetPitch(float pitch);  // clamped to 0.5..3; speed and pitch change together
    float Volume() const { return volume_; }
    void SetVolume(float volume);  // 0..1
    bool IsMuted() const { return mute_; }
    void SetMute(bool mute);  // silence, but the position keeps advancing
    bool IsLooping() const { return loop_; }
    void SetLoop(bool loop);
    bool IsPlaying() const;

private:
    AudioSystem* Bound() const;  // the live system when this source holds a voice of it
    AudioSystem* Bind();         // takes a voice of the live system (and attaches the clip)
    void Attach(AudioSystem& system);
    void PushParams(AudioSystem& system) const;
    double PositionFrames() const;

    std::shared_ptr<AudioClip> clip_;
    std::shared_ptr<ClipStream> stream_;
    int voice_ = -1;
    uint64_t generation_ = 0;

    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool mute_ = false;
    bool loop_ = false;
    bool playing_ = false;
    bool paused_ = false;
    uint32_t playId_ = 0;
    int64_t pendingFrame_ = 0;  // the position last set by the game ...
    uint64_t pendingSeq_ = 0;   // ... until the mixer has applied this command
};

}  // namespace Engine
