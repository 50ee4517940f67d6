#pragma once
// Menu music and the short effects of buttons and rewards. The music of a song in play belongs to
// the play scene's music player, not to this.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/AudioSource.h"
#include "platform/core/Event.h"
#include "platform/core/Singleton.h"
#include "platform/tween/TweenHandle.h"

namespace Engine {
class AudioClip;
}

namespace Tonvale {

class SoundController final : public Engine::PersistentSingleton<SoundController> {
public:
    Engine::AudioSource musicSource;   // looping music
    Engine::AudioSource effectSource;  // one effect at a time
    float musicVolume = 0.7f;          // 0..1, the music's volume while music is on
    std::string currentMusicName;      // name of the clip on musicSource
    bool effectsMuted = false;         // true while sound effects are off
    std::map<std::string, std::shared_ptr<Engine::AudioClip>, std::less<>> effectCache;  // effects already looked up

    static constexpr float fadeDuration = 0.3f;  // seconds of a music fade

    void Start() override;

    // Plays the named effect once, replacing the one still playing. Muted, or a name that is not
    // in the list: nothing plays and nothing is cached.
    void PlayEffect(std::string_view name);
    // The name of every effect that starts playing (run reports count them).
    static inline Engine::Event<std::string_view> effectPlayed;
    void SetEffectsOn(bool on);

    // The same name again keeps the music playing from where it is.
    void PlayMusic(std::shared_ptr<Engine::AudioClip> clip, std::string_view name);
    void ResumeMusic();
    void PauseMusic();
    bool IsMusicPlaying() const;
    void FadeInMusic(bool fromSilence);
    void FadeOutMusic(bool fromFull);

private:
    Engine::TweenHandle fade_;  // the running music fade, if any
};

}  // namespace Tonvale
