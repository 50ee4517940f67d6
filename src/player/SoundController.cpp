/*
 * Plays menu music and one-shot effects through two separate audio sources. Start applies the
 * stored music and sound settings; effects are then looked up by name in the packaged list and
 * remembered, while music is tracked by name. Both fades share one tween handle, so starting
 * either ends the one before.
 */
#include "player/SoundController.h"

#include "platform/audio/AudioClip.h"
#include "platform/tween/Tween.h"
#include "player/GameResources.h"
#include "player/PlayerStore.h"
#include "player/SoundEffectData.h"

namespace Tonvale {

void SoundController::Start() {
    musicSource.SetVolume(PlayerStore::IsMusicOn() ? musicVolume : 0.0f);
    musicSource.SetLoop(true);
    effectSource.SetVolume(1.0f);
    effectSource.SetLoop(false);
    SetEffectsOn(PlayerStore::IsSoundOn());
}

void SoundController::PlayEffect(std::string_view name) {
    if (effectsMuted) return;
    // The transparent comparator lets the map be searched by string_view without building a
    // string.
    if (auto cached = effectCache.find(name); cached != effectCache.end()) {
        effectSource.SetClip(cached->second);
        effectSource.Play();
        effectPlayed.Raise(name);
        return;
    }
    GameResources* resources = GameResources::Instance();
    if (resources == nullptr || !resources->soundEffects) return;
    const SoundEffectData::Entry* entry = resources->soundEffects->Find(name);
    if (entry == nullptr || !entry->clip) return;
    effectSource.SetClip(entry->clip);
    effectSource.Play();
    effectCache.emplace(std::string(name), entry->clip);
    effectPlayed.Raise(name);
}

void SoundController::SetEffectsOn(bool on) {
    effectsMuted = !on;
    effectSource.SetMute(effectsMuted);
}

void SoundController::PlayMusic(std::shared_ptr<Engine::AudioClip> clip, std::string_view name) {
    // Set before the same-name return, so a changed music setting takes effect even when the track
    // stays.
    musicSource.SetVolume(PlayerStore::IsMusicOn() ? musicVolume : 0.0f);
    // Returns without calling Play, so a paused track with this name stays paused until
    // ResumeMusic or FadeInMusic.
    if (musicSource.Clip() && name == currentMusicName) return;
    musicSource.SetClip(std::move(clip));
    currentMusicName = std::string(name);
    musicSource.Play();
}

void SoundController::ResumeMusic() { musicSource.Play(); }

void SoundController::PauseMusic() { musicSource.Pause(); }

bool SoundController::IsMusicPlaying() const { return musicSource.IsPlaying(); }

void SoundController::FadeInMusic(bool fromSilence) {
    // Two live fades would both write the volume each frame.
    fade_.Kill();
    musicSource.Play();
    if (fromSilence) musicSource.SetVolume(0.0f);
    Engine::AudioSource* source = &musicSource;  // lives as long as this behaviour, which the tween dies with
    fade_ = Engine::Tween::To(
        *this, [source] { return source->Volume(); }, [source](float v) { source->SetVolume(v); }, musicVolume,
        fadeDuration);
}

void SoundController::FadeOutMusic(bool fromFull) {
    fade_.Kill();
    if (fromFull) musicSource.SetVolume(musicVolume);
    Engine::AudioSource* source = &musicSource;
    // Starts from the current volume unless fromFull raised it: a fade-in cut off at 0.35 falls
    // from 0.35 to 0. The source is paused only on completion, so the end of the fade is heard.
    fade_ = Engine::Tween::To(
                *this, [source] { return source->Volume(); }, [source](float v) { source->SetVolume(v); }, 0.0f,
                fadeDuration)
                .OnComplete([source] { source->Pause(); });
}

}  // namespace Tonvale
