/*
 * Keeps a source's settings and play state and mirrors them to a mixer voice. Setters store the
 * value and, when a voice is bound, write it to that voice's atomic parameters; playing, stopping
 * and seeking travel as commands, whose sequence numbers show how far the mixer has got. Bind
 * takes a voice on first need and again after the audio system was replaced, handing over
 * settings, clip and position. Position reads combine the mixer's published frame with the device
 * clock.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Time.h"

namespace Engine {

using Command = Mixer::Command;
using CommandType = Mixer::CommandType;

// The clip and stream go along with the voice, because the mixer was given raw pointers to them
// and may still be using them.
AudioSource::~AudioSource() {
    if (AudioSystem* system = Bound()) system->ReleaseVoice(voice_, std::move(clip_), std::move(stream_));
}

// A voice number means something only within the system that gave it out. The generation check
// keeps a number from an earlier system from reaching another source's voice in the present one.
AudioSystem* AudioSource::Bound() const {
    AudioSystem* system = AudioSystem::Current();
    return system && voice_ >= 0 && generation_ == system->Generation() ? system : nullptr;
}

AudioSystem* AudioSource::Bind() {
    if (AudioSystem* system = Bound()) return system;
    AudioSystem* system = AudioSystem::Current();
    if (!system) return nullptr;
    // A voice of an earlier system is gone with it; start over on the live one.
    stream_.reset();
    playing_ = false;
    voice_ = system->AcquireVoice();
    generation_ = system->Generation();
    // With no voice, Bound stays null, so the next Bind tries again.
    if (voice_ < 0) return nullptr;
    // Settings go in before the clip, so the voice does not start on those of a previous user.
    PushParams(*system);
    if (clip_) Attach(*system);
    return system;
}

void AudioSource::Attach(AudioSystem& system) {
    if (clip_->IsStreaming()) stream_ = system.OpenStream(*clip_);
    Mixer& mixer = system.GetMixer();
    pendingSeq_ = mixer.Send(
        {.type = CommandType::Attach, .voice = voice_, .clip = clip_.get(), .stream = stream_.get()});
    // A position chosen while unbound is sent on as a seek. pendingSeq_ then names the seek, not
    // the attach, so reads keep answering pendingFrame_ until the seek is done.
    if (pendingFrame_ > 0)
        pendingSeq_ = mixer.Send({.type = CommandType::Seek, .voice = voice_, .frame = pendingFrame_});
}

void AudioSource::PushParams(AudioSystem& system) const {
    Mixer::VoiceParams& params = system.GetMixer().Params(voice_);
    params.volume.store(volume_, std::memory_order_relaxed);
    params.pitch.store(pitch_, std::memory_order_relaxed);
    params.mute.store(mute_, std::memory_order_relaxed);
    params.loop.store(loop_, std::memory_order_relaxed);
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    // Setting the same clip again leaves playback and position untouched.
    if (clip == clip_) return;
    playing_ = false;
    paused_ = false;
    pendingFrame_ = 0;
    pendingSeq_ = 0;
    AudioSystem* system = Bound();
    if (system && clip_) {
        // Detach is sent before the old clip and stream are handed over; Retire takes ownership
        // because the mixer may not have handled the command yet.
        system->GetMixer().Send({.type = CommandType::Detach, .voice = voice_});
        system->Retire(std::move(clip_), std::move(stream_));
    }
    clip_ = std::move(clip);
    stream_.reset();
    if (system && clip_) Attach(*system);
}

void AudioSource::Play() {
    if (!clip_ || IsPlaying()) return;
    // Must come before the flags are set, since binding to a new system clears playing_.
    AudioSystem* system = Bind();
    paused_ = false;
    playing_ = true;
    if (!system) return;
    // A fresh id tells this play from earlier ones: if play 7 ended and play 8 starts, the voice
    // still shows 7 as ended, and IsPlaying holds until it shows 8.
    playId_ = system->NextPlayId();
    system->GetMixer().Send({.type = CommandType::Play, .voice = voice_, .playId = playId_});
}

void AudioSource::Pause() {
    if (!IsPlaying()) return;
    playing_ = false;
    paused_ = true;
    if (AudioSystem* system = Bound()) system->GetMixer().Send({.type = CommandType::Pause, .voice = voice_});
}

// Does nothing after Stop or SetClip, as both clear paused_.
void AudioSource::UnPause() {
    if (!paused_) return;
    Play();
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    pendingFrame_ = 0;
    if (AudioSystem* system = Bound()) {
        Mixer& mixer = system->GetMixer();
        mixer.Send({.type = CommandType::StopOneShots, .voice = voice_});
        // Remembering this command makes the position read 0 at once, before the mixer has handled
        // the stop.
        pendingSeq_ = mixer.Send({.type = CommandType::Stop, .voice = voice_});
    }
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!clip) return;
    if (AudioSystem* system = Bind()) system->PlayOneShot(voice_, std::move(clip), volumeScale);
}

double AudioSource::PositionFrames() const {
    const AudioSystem* system = Bound();
    if (!system) return static_cast<double>(pendingFrame_);
    const Mixer& mixer = system->GetMixer();
    // If a seek went out as command 12 and the mixer has handled 11, its published position is
    // still the old one, so the target is returned instead.
    if (mixer.ProcessedSeq() < pendingSeq_) return static_cast<double>(pendingFrame_);
    const double published = mixer.Status(voice_).position.load(std::memory_order_relaxed);
    // On a real device the mixer's position moves once per callback, whenever the device thread
    // happens to run. A playing voice is read on the device's smoothed clock instead: the position
    // it was published at, moved on by the frames the clock says were handed over since.
    const AudioDeviceClock* clock = system->DeviceClock();
    double position = 0, line = 0;
    int64_t framesMixed = 0;
    if (!clock || !IsPlaying() || AudioListener::IsPaused() || !mixer.ReadPosition(voice_, position, framesMixed) ||
        !clock->FramesAt(Time::frameClock() > 0 ? Time::frameClock() : AudioDeviceClock::Now(), line))
        return published;
    // Clip frames per output frame. A 44100 Hz clip at pitch 1 gives 0.91875, so 480 output frames
    // move it on by 441. clip_ is set here because IsPlaying held: Play refuses to start without a
    // clip and SetClip clears playing_.
    const double step = static_cast<double>(pitch_) * clip_->Frequency() / Mixer::kSampleRate;
    const double smoothed = position + (line - static_cast<double>(framesMixed)) * step;
    // Near the end of the clip (a loop about to wrap, a clip about to end) the published one holds.
    if (smoothed < 0 || smoothed >= static_cast<double>(clip_->Samples())) return position;
    return smoothed;
}

double AudioSource::Time() const {
    if (!clip_) return 0.0;
    return PositionFrames() / clip_->Frequency();
}

void AudioSource::SetTime(double seconds) {
    if (!clip_) return;
    // Rounds to the nearest frame; cutting off could land one frame early when the product falls
    // just short of a whole number.
    SetTimeSamples(std::llround(seconds * clip_->Frequency()));
}

int64_t AudioSource::TimeSamples() const {
    if (!clip_) return 0;
    // The small epsilon keeps a position that is whole in exact arithmetic from reading one frame short.
    return static_cast<int64_t>(std::floor(PositionFrames() + 1e-6));
}

void AudioSource::SetTimeSamples(int64_t frame) {
    if (!clip_) return;
    // Kept to an existing frame: a clip of 1000 frames allows 0 to 999, and one of length 0 gives
    // 0.
    pendingFrame_ = std::clamp<int64_t>(frame, 0, std::max<int64_t>(clip_->Samples() - 1, 0));
    // Binds even when the source is not playing, so the voice already stands at the new position
    // when Play comes.
    if (AudioSystem* system = Bind()) {
        pendingSeq_ = system->GetMixer().Send({.type = CommandType::Seek, .voice = voice_, .frame = pendingFrame_});
    }
}

void AudioSource::SetPitch(float pitch) {
    pitch_ = std::clamp(pitch, Mixer::kMinPitch, Mixer::kMaxPitch);
    if (AudioSystem* system = Bound()) system->GetMixer().Params(voice_).pitch.store(pitch_, std::memory_order_relaxed);
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::max(0.0f, volume);
    if (AudioSystem* system = Bound())
        system->GetMixer().Params(voice_).volume.store(volume_, std::memory_order_relaxed);
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    if (AudioSystem* system = Bound()) system->GetMixer().Params(voice_).mute.store(mute_, std::memory_order_relaxed);
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    if (AudioSystem* system = Bound()) system->GetMixer().Params(voice_).loop.store(loop_, std::memory_order_relaxed);
}

// playing_ records only what was asked for; a clip that runs out is noticed here, when the voice
// reports this play's id as ended. With audio off nothing reports an end, so the answer stays true
// until Pause, Stop or a change of clip.
bool AudioSource::IsPlaying() const {
    if (!playing_) return false;
    if (!AudioSystem::Current()) return true;  // audio off: the source plays in name only
    AudioSystem* system = Bound();
    if (!system) return false;  // its voice went with an earlier system
    return system->GetMixer().Status(voice_).endedPlayId.load(std::memory_order_acquire) != playId_;
}

}  // namespace Engine
