#include "music/engine/LoadMusicData.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <random>

#include "music/engine/BeatAudio.h"
#include "music/engine/DownloadTask.h"
#include "music/engine/FileController.h"
#include "music/engine/FileManager.h"
#include "music/engine/IMusicRun.h"
#include "music/engine/MusicEventLog.h"
#include "music/engine/NoticeRows.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/storage/Files.h"
#include "platform/storage/PlayerPrefs.h"

namespace Tonvale::BeatAudio {

namespace fs = std::filesystem;
using Engine::Debug;

namespace {

constexpr int kNoticeSongDamaged = NoticeRows::kSongDamaged;

// Every way the song's audio cannot be had ends here: the player is told (row 87), then the level.
std::function<void()> TellingFailure(std::function<void()> onFailed) {
    return [onFailed = std::move(onFailed)] {
        DownloadTask::noticeRequested.Raise(DownloadTask::kNoticeFailed, "");
        if (onFailed) onFailed();
    };
}

// The profile's music setting, read straight from the store (its owner writes it there at once):
// "true"/"false" in any letter case; absent or unreadable means on.
bool IsMusicOn() {
    std::string value = Engine::PlayerPrefs::GetString("User_Setting_Music", "True");
    std::transform(value.begin(), value.end(), value.begin(), [](unsigned char c) { return std::tolower(c); });
    return value != "false";
}

}  // namespace

void LoadMusicData::Awake() {
    Engine::AudioListener::SetVolume(1.0f);
    currentSource = &musicSourceA;
}

void LoadMusicData::Start() { ApplyMusicSetting(); }

void LoadMusicData::SetRunController(Engine::Handle<Engine::Behaviour> owner, IMusicRun& run) {
    runOwner_ = owner;
    run_ = &run;
}

IMusicRun* LoadMusicData::Run() const { return runOwner_.IsValid() ? run_ : nullptr; }

void LoadMusicData::LoadSongAudio(const std::string& audioName, const std::string& beatName, ClipCallback onLoaded,
                                  std::function<void()> onFailed) {
    std::string path = FileController::GetStreamingAssetsPath(audioName);
    if (path.empty()) {  // refused name, logged
        TellingFailure(std::move(onFailed))();
        return;
    }
    if (!Engine::Files::Exists(path)) path = (Engine::Files::WritableFolder() / fs::path(audioName)).string();
    const std::optional<fs::path> writable = FileController::PersistentPath(audioName);
    const bool downloaded = writable && fs::path(path) == *writable;
    if (!Engine::Files::Exists(path)) {
        DownloadAndLoad(audioName, beatName, path, std::move(onLoaded), std::move(onFailed));
        return;
    }
    Engine::Handle<LoadMusicData> self(this);
    // A downloaded copy is checked (a broken write may have cut it short); the app's own is not.
    LoadClip(path, downloaded, onLoaded, [self, audioName, beatName, path, onLoaded, onFailed] {
        // A stored copy that is damaged is fetched again instead of failing (or playing cut short)
        // on every play.
        if (!DownloadTask::DeleteUnreadableSong(audioName, path)) {
            TellingFailure(onFailed)();  // a packaged file: not ours to fetch again
            return;
        }
        DownloadTask::noticeRequested.Raise(kNoticeSongDamaged, "");
        if (self.IsValid()) self->DownloadAndLoad(audioName, beatName, path, onLoaded, onFailed);
    });
}

void LoadMusicData::DownloadAndLoad(const std::string& audioName, const std::string& beatName, const std::string& path,
                                    ClipCallback onLoaded, std::function<void()> onFailed) {
    GameInterface::BeatAudio* beatAudio = GameInterface::BeatAudio::Instance();
    if (!beatAudio) {
        TellingFailure(std::move(onFailed))();
        return;
    }
    Engine::Handle<LoadMusicData> self(this);
    beatAudio->DownloadSong(audioName, beatName,
                            [self, path, onLoaded, onFailed](const LoadResult& result) {
                                // The scene may have been left while the song downloaded.
                                if (!self.IsValid()) return;
                                if (result.ok()) {
                                    self->LoadClip(path, false, onLoaded, TellingFailure(onFailed));
                                    return;
                                }
                                if (!result.failed) return;  // cancelled: whoever cancelled goes on
                                // The player is told, as in the song list.
                                DownloadTask::noticeRequested.Raise(DownloadTask::kNoticeFailed, result.message);
                                if (onFailed) onFailed();
                            },
                            {});
}

void LoadMusicData::LoadClip(const std::string& path, bool checkWhole, ClipCallback onLoaded,
                             std::function<void()> onFailed) {
    Engine::Handle<LoadMusicData> self(this);
    FileManager::Get().LoadAudio(
        "file://" + path,
        [self, onLoaded](std::shared_ptr<Engine::AudioClip> clip) {
            if (!self.IsValid()) return;
            self->musicSourceA.SetClip(clip);
            self->musicSourceB.SetClip(clip);
            // Seeking binds each source to a voice now, so a streamed song is opened and decoded
            // ahead while the level loads, not on the tap (or the first endless loop) in play.
            self->musicSourceA.SetTime(0);
            self->musicSourceB.SetTime(0);
            if (onLoaded) onLoaded(clip);
            self->onAudioLoaded.Raise(clip);
        },
        [self, onFailed](const std::string& error) {
            Debug::LogError(error);
            if (onFailed && self.IsValid()) onFailed();
        },
        checkWhole);
}

void LoadMusicData::Play() {
    LogMusicEvent("Play music");
    IMusicRun* run = Run();
    if (run && run->PausedByFocusLoss()) {
        run->ClearPausedByFocusLoss();
        currentSource->UnPause();
    } else {
        currentSource->Play();
    }
}

void LoadMusicData::Pause() {
    musicSourceA.Pause();
    musicSourceB.Pause();
}

void LoadMusicData::SetTime(double seconds) { currentSource->SetTime(seconds); }

void LoadMusicData::FadeVolume(float from, float to, float duration, std::function<void()> onDone) {
    currentSource->SetVolume(from);
    // A new fade of a source replaces its running one, whose callback never comes.
    Fade& fade = fades[currentSource == &musicSourceA ? 0 : 1];
    fade.source = currentSource;
    fade.from = from;
    fade.to = to;
    fade.duration = duration;
    fade.start = Engine::Time::time();
    fade.onDone = std::move(onDone);
    if (duration <= 0) StepFade(fade);
}

void LoadMusicData::Update() {
    for (Fade& fade : fades)
        if (fade.source) StepFade(fade);
}

void LoadMusicData::StepFade(Fade& fade) {
    const double elapsed = Engine::Time::time() - fade.start;
    if (elapsed < fade.duration) {
        fade.source->SetVolume(fade.from + (fade.to - fade.from) * static_cast<float>(elapsed / fade.duration));
        return;
    }
    fade.source->SetVolume(fade.to);
    fade.source = nullptr;
    // Taken out first: the callback may start the next fade of this source.
    std::function<void()> done = std::move(fade.onDone);
    fade.onDone = nullptr;
    if (done) done();
}

void LoadMusicData::NextLoop(double startAt) {
    LogMusicEvent("Finnish 1 round!");
    IMusicRun* run = Run();
    if (!run || !run->EndlessMode()) return;
    FadeVolume(1.0f, 0.0f, 0.5f);
    currentSource = currentSource == &musicSourceA ? &musicSourceB : &musicSourceA;
    SetTime(std::max(0.0, startAt));
    Play();
    FadeVolume(0.0f, 1.0f, 0.5f);
    run->CompleteLoop();
    currentSource->SetPitch(run->SpeedFactor());
}

void LoadMusicData::PlayRandomEffect() {
    if (effectClips.empty()) return;
    std::uniform_int_distribution<size_t> pick(0, effectClips.size() - 1);
    effectSource.SetClip(effectClips[pick(effectRandom_)]);
    effectSource.Play();
}

void LoadMusicData::ApplyMusicSetting() {
    bool mute = !IsMusicOn();
    musicSourceA.SetMute(mute);
    musicSourceB.SetMute(mute);
}

Engine::EventToken LoadMusicData::AddAudioLoaded(std::function<void(std::shared_ptr<Engine::AudioClip>)> handler) {
    return onAudioLoaded.Subscribe(std::move(handler));
}

void LoadMusicData::RemoveAudioLoaded(Engine::EventToken token) { onAudioLoaded.Unsubscribe(token); }

}  // namespace Tonvale::BeatAudio
