#pragma once
// The play scene's music player: fetches the selected song's audio (stored, or downloaded first),
// holds it on two sources so that endless mode can cross-fade one loop into the next, and offers
// play, pause, seek, volume fades and the loop switch.
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Event.h"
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
    Engine::AudioSource* currentSource = &musicSourceA;   // the one that plays now; A or B
    Engine::AudioSource effectSource;                     // plays a random clip of effectClips
    std::vector<std::shared_ptr<Engine::AudioClip>> effectClips;   // set by the scene
    float volumeScale = 1.0f;
    Engine::Event<std::shared_ptr<Engine::AudioClip>> onAudioLoaded;   // every loaded song clip
    Engine::RoutineId fadeRoutine = 0;                    // the latest volume fade

    // The run controller that Play and NextLoop consult; owner proves it is still alive. Without
    // one the music is never paused by focus loss and never in endless mode.
    void SetRunController(Engine::Handle<Engine::Behaviour> owner, IMusicRun& run);

    // The song's audio: stored (packaged rule, else writable folder) or downloaded first with
    // BeatAudio. On a failed download nothing happens.
    void LoadSongAudio(const std::string& audioName, const std::string& beatName, ClipCallback onLoaded);
    void Play();    // starts currentSource, or resumes it after a focus-loss pause
    void Pause();
    void SetTime(double seconds);
    // Volume of currentSource from `from` to `to` over duration (scaled seconds), then onDone.
    void FadeVolume(float from, float to, float duration, std::function<void()> onDone = {});
    void NextLoop();   // endless mode: cross-fade into the other source and speed up
    void PlayRandomEffect();
    void ApplyMusicSetting();   // mutes both music sources while the music setting is off

    Engine::EventToken AddAudioLoaded(std::function<void(std::shared_ptr<Engine::AudioClip>)> handler);
    void RemoveAudioLoaded(Engine::EventToken token);

    void Awake() override;
    void Start() override;

private:
    IMusicRun* Run() const;
    void LoadClip(const std::string& path, ClipCallback onLoaded, std::function<void()> onFailed);
    void DownloadAndLoad(const std::string& audioName, const std::string& beatName, const std::string& path,
                         ClipCallback onLoaded);
    Engine::Routine RunFade(Engine::AudioSource* source, float to, float duration, std::function<void()> onDone);

    Engine::Handle<Engine::Behaviour> runOwner_;
    IMusicRun* run_ = nullptr;   // used only while runOwner_ is alive
};

}  // namespace Tonvale::BeatAudio
