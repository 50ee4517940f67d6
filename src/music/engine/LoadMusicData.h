#pragma once
// The play scene's music player: fetches the selected song's audio (stored, or downloaded first),
// holds it on two sources so that endless mode can cross-fade one loop into the next, and offers
// play, pause, seek, volume fades and the loop switch.
#include <array>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Event.h"
#include "platform/core/Random.h"
#include "platform/core/Singleton.h"

namespace Engine {
class AudioClip;
}

namespace Tonvale::BeatAudio {

class IMusicRun;

class LoadMusicData final : public Engine::Singleton<LoadMusicData> {
public:
    using ClipCallback = std::function<void(std::shared_ptr<Engine::AudioClip>)>;

    Engine::AudioSource musicSourceA;
    Engine::AudioSource musicSourceB;
    Engine::AudioSource* currentSource = &musicSourceA;                    // the one that plays now; A or B
    Engine::AudioSource effectSource;                                      // plays a random clip of effectClips
    std::vector<std::shared_ptr<Engine::AudioClip>> effectClips;           // set by the scene
    std::mt19937 effectRandom_ = Engine::Random::Stream("music effects");  // picks among effectClips
    float volumeScale = 1.0f;
    Engine::Event<std::shared_ptr<Engine::AudioClip>> onAudioLoaded;  // every loaded song clip
    // A volume fade in progress on one music source. Fades are stepped by Update rather than run
    // as routines: a routine's frame is a heap allocation, and fades start in play (the end of a
    // ball, every endless loop).
    struct Fade {
        Engine::AudioSource* source = nullptr;  // nullptr: idle
        float from = 0, to = 0;
        float duration = 0;  // scaled seconds
        double start = 0;    // Time::time() when it began
        std::function<void()> onDone;
    };
    std::array<Fade, 2> fades;  // at most one per music source

    // The run controller that Play and NextLoop consult; owner proves it is still alive. Without
    // one the music is never paused by focus loss and never in endless mode.
    void SetRunController(Engine::Handle<Engine::Behaviour> owner, IMusicRun& run);

    // The song's audio: stored (packaged rule, else writable folder) or downloaded first with
    // BeatAudio. A downloaded copy must decode to its stated length; one that does not (or
    // cannot be opened) is deleted, the player told, and the song fetched again. Every failure
    // (a refused name, a failed download, audio that cannot be played) ends in onFailed, once.
    void LoadSongAudio(const std::string& audioName, const std::string& beatName, ClipCallback onLoaded,
                       std::function<void()> onFailed = {});
    void Play();   // starts currentSource, or resumes it after a focus-loss pause
    void Pause();  // both music sources: a loop still fading out must not play on behind a pause
    void SetTime(double seconds);
    // Volume of currentSource from `from` to `to` over duration (scaled seconds), then onDone.
    void FadeVolume(float from, float to, float duration, std::function<void()> onDone = {});
    // Endless mode: cross-fade into the other source, started `startAt` seconds into the song (the
    // run clock may be a moment past the loop's start), and speed up.
    void NextLoop(double startAt = 0);
    void PlayRandomEffect();
    void ApplyMusicSetting();  // mutes both music sources while the music setting is off

    Engine::EventToken AddAudioLoaded(std::function<void(std::shared_ptr<Engine::AudioClip>)> handler);
    void RemoveAudioLoaded(Engine::EventToken token);

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    IMusicRun* Run() const;
    void LoadClip(const std::string& path, bool checkWhole, ClipCallback onLoaded, std::function<void()> onFailed);
    void DownloadAndLoad(const std::string& audioName, const std::string& beatName, const std::string& path,
                         ClipCallback onLoaded, std::function<void()> onFailed);
    void StepFade(Fade& fade);

    Engine::Handle<Engine::Behaviour> runOwner_;
    IMusicRun* run_ = nullptr;  // used only while runOwner_ is alive
};

}  // namespace Tonvale::BeatAudio
