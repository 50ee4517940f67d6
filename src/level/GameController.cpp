#include "level/GameController.h"

#include <algorithm>
#include <cmath>

#include "level/CharacterController.h"
#include "level/GenMap.h"
#include "level/IEndRunPopups.h"
#include "level/LandingEvents.h"
#include "music/engine/LoadMusicData.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/storage/PlayerPrefs.h"
#include "player/PlayerStore.h"
#include "services/LogEventController.h"
#include "services/Logger.h"

namespace Tonvale {

using Engine::Debug;
using Engine::PlayerPrefs;

void GameController::Awake() {
    landingOffsetsMs_.reserve(kLandingOffsetCapacity);
    offsetScratch_.reserve(kLandingOffsetCapacity);
    // The run is reset before any Start, so the generator already knows about endless mode when it
    // lays the first tiles.
    ResetRun();
    DecideGem();
}

void GameController::Start() {
    ShowPanel(true);
    Engine::Input::SetMultiTouchEnabled(false);
    Engine::Time::SetTargetFrameRate(Engine::Time::displayRefreshRate());
    if (auto* m = Music()) m->SetRunController(Engine::Handle<Engine::Behaviour>(this), *this);
    Engine::Handle<GameController> self(this);
    landingToken_ = LandingEvents::Subscribe([self](bool perfect) {
        if (GameController* g = self.Get()) g->OnLanded(perfect);
    });
}

void GameController::OnDestroy() {
    if (landingToken_) LandingEvents::Unsubscribe(landingToken_);
    landingToken_ = 0;
}

void GameController::ResetRun() {
    LevelSong song;
    if (auto* map = Engine::World::FindObjectOfType<GenMap>()) song = map->selectedSong;
    GenMap::ResolveSelectedSong(song);
    songId_ = song.id;
    endlessMode = song.id >= 0 && PlayerStore::GetStars(song.id) == 3;
    loopsCompleted = 0;
    deathCount = 0;
    isDead = false;
    isPlaying = false;
    isFinishing = false;
    songTime = 0;
    distance = 0;
    speedFactor = 1.0f;
    loopStart_ = 0;
    nextLoopAt_ = -1;
    avDriftMs = -1;
    score_ = 0;
    runCoins_ = 0;
    coinsTaken_ = false;
    landingCount = 0;
    perfectCount = 0;
    runOver = false;
    audioOffset = static_cast<float>(PlayerStore::GetAudioOffsetMs()) / 1000.0f;
    clockStarted_ = false;
    landingOffsetsMs_.clear();
    landingOffsetP50Ms_ = landingOffsetP99Ms_ = 0;
    LogEventController::LogEvent("Brightday_Play_", song.name);
}

void GameController::DecideGem() {
    const int c = PlayerPrefs::GetInt(COUNT_GAME_TO_GEN_GEM, 1);
    if (c % 3 == 0) {
        gemsToPlace = 1;
        Logger::LogEvent("Có gem in game!");
    } else {
        gemsToPlace = 0;
    }
}

void GameController::Update() {
    const float dt = Engine::Time::deltaTime();
    if (finishIn_ >= 0 && (finishIn_ -= dt) < 0) CompleteFinish();
    if (endBallIn_ >= 0 && (endBallIn_ -= dt) < 0) EndBall();
    if (!isPlaying || isFinishing) return;
    // The phone's Back key in play pauses as leaving the app does: the overlay waits for a tap. The
    // press is used up, so the scene's own Back rule does not also act on it.
    if (Engine::Input::TakeKeyDown(Engine::KeyCode::Escape)) {
        OnApplicationFocus(false);
        return;
    }
    // The music started in this frame has not played yet: the picture waits for it.
    if (Engine::Time::frameCount() == startFrame_) return;
    AdvanceClock(dt);
    if (avDriftMs >= 0) avDriftSampled.Raise(avDriftMs);
    if (nextLoopAt_ >= 0 && songTime + audioOffset >= nextLoopAt_) StartNextLoop();
    distance = songTime * forwardSpeed;
    if (Engine::GameObject* t = track.Get()) t->transform().SetPosition(Engine::Vector3::Forward() * distance);
}

// What drives the track. While the song plays, the audio clock does: songTime follows the play
// position of the music source in play (plus the song time at which that source started the song,
// for endless loops), so the ball, the tiles and the score stay on the music through pauses,
// continues and loops. The frame clock (frame time × speedFactor) only predicts between audio
// reports: a device reports its position once per buffer, so a stale report is extrapolated and
// each frame closes `clockFollow` of the gap, which keeps the ball from stuttering. Without a
// playing source (no clip, audio off, the song's end passed) the frame clock alone drives it.
namespace {
constexpr float kLongestFrame = 0.099f;  // seconds: the frame loop cuts a longer frame to 0.1 s
}  // namespace

void GameController::AdvanceClock(float dt) {
    // A real device plays at its own rate, a little off its nominal one: the prediction follows it,
    // so the gap to the audio clock does not build up between corrections.
    const float predicted = songTime + dt * speedFactor * static_cast<float>(Engine::Audio::ClockRate());
    double audio = 0;
    if (!AudioPosition(audio)) {
        songTime = predicted;
        avDriftMs = -1;
        return;
    }
    if (clockHeld_) {
        // The source was just started: the clock waits until it plays, or gives up waiting.
        heldFor_ += dt;
        if (audio == heldAt_ && heldFor_ < clockHoldLimit) {
            avDriftMs = static_cast<float>(std::fabs(songTime - audio) * 1000.0);
            return;
        }
        clockHeld_ = false;
        songTime = static_cast<float>(audio);
        lastAudio_ = audio;
        audioAge_ = 0;
        avDriftMs = 0;
        return;
    }
    double estimate = audio;
    if (audio == lastAudio_) {
        audioAge_ += dt * speedFactor;
        estimate = audio + audioAge_;
    } else {
        lastAudio_ = audio;
        audioAge_ = 0;
    }
    const double gap = estimate - predicted;
    // A frame that comes after a stall (its time cut to the longest frame) has already broken the
    // motion: it takes the audio clock at once rather than trailing it for the frames after.
    const bool afterStall = dt >= kLongestFrame;
    songTime = std::fabs(gap) > clockSnap || afterStall ? static_cast<float>(estimate)
                                                        : static_cast<float>(predicted + gap * clockFollow);
    avDriftMs = static_cast<float>(std::fabs(songTime - audio) * 1000.0);
}

bool GameController::AudioPosition(double& position) const {
    if (Engine::Audio::Mode() == Engine::AudioMode::Off) return false;
    const BeatAudio::LoadMusicData* m = Music();
    const Engine::AudioSource* source = m ? m->currentSource : nullptr;
    if (!source || !source->Clip() || !source->IsPlaying()) return false;
    position = loopStart_ + source->Time() - audioOffset;  // the picture trails the music by the offset
    return true;
}

double GameController::MusicTimeAt(float time) const {
    return std::max(0.0, static_cast<double>(time) + audioOffset - loopStart_);
}

void GameController::OnApplicationFocus(bool focused) {
    if (focused || !isPlaying) return;
    isPlaying = false;
    pausedByFocusLoss = true;
    if (auto* m = Music()) m->Pause();
    ShowPanel(true);
}

void GameController::ShowPanel(bool on) {
    if (Engine::GameObject* panel = tapToStartPanel.Get()) panel->SetActive(on);
}

BeatAudio::LoadMusicData* GameController::Music() const {
    if (auto* m = music.Get()) return m;
    return Engine::World::FindObjectOfType<BeatAudio::LoadMusicData>();
}

IEndRunPopups* GameController::Popups() const {
    Engine::GameObject* o = popups.Get();
    return o ? o->GetComponent<IEndRunPopups>() : nullptr;
}

void GameController::FadeOutThenEndBall() {
    if (auto* m = Music()) {
        Engine::Handle<GameController> self(this);
        m->FadeVolume(1.0f, 0.0f, 0.5f, [self] {
            if (GameController* g = self.Get()) g->EndBall();
        });
    } else {
        endBallIn_ = 0.5f;
    }
}

void GameController::EndBall() {
    isPlaying = false;
    // The fade is over: the music stops with the ball, so a continue restarts both from one tile.
    if (auto* m = Music()) m->Pause();
    if (loopsCompleted >= 1) {
        progressPercent = 100;
        stars = 3;
    } else {
        GenMap* map = GenMap::Instance();
        const float length = map ? map->songLength : 0.0f;
        // A song of zero length has no progress to speak of; the division would give NaN.
        const double ratio = length > 0 ? static_cast<double>(songTime) / length * 100.0 : 0.0;
        progressPercent = std::clamp(static_cast<int>(std::trunc(ratio)), 0, 100);
        stars = progressPercent >= 100 ? 3 : progressPercent >= 67 ? 2 : progressPercent >= 34 ? 1 : 0;
    }
    ++deathCount;
    if (deathCount <= 1) {
        RaiseStats();
        if (IEndRunPopups* p = Popups())
            p->OpenContinue();
        else
            DeclineContinue();
    } else {
        runOver = true;
        RaiseStats();
        if (IEndRunPopups* p = Popups()) p->OpenResults();
        CountFinishedRun();
    }
}

void GameController::CountFinishedRun() {
    PlayerPrefs::SetInt(COUNT_GAME_TO_GEN_GEM, PlayerPrefs::GetInt(COUNT_GAME_TO_GEN_GEM, 1) + 1);
    PlayerPrefs::Save();
    ++finishedRunsCounted;
}

void GameController::ContinueRun() {
    if (auto* ball = CharacterController::Instance()) ball->Revive();
    ShowPanel(true);
}

void GameController::DeclineContinue() {
    CountFinishedRun();
    runOver = true;
    RaiseStats();
    if (IEndRunPopups* p = Popups()) p->ShowResults(progressPercent >= 100);
}

void GameController::MoveClockTo(float z) {
    songTime = z / forwardSpeed;
    distance = z;
    if (Engine::GameObject* t = track.Get()) t->transform().SetPosition(Engine::Vector3::Forward() * distance);
    isPlaying = false;
}

void GameController::Finish() {
    if (isFinishing) return;  // the last beat is landed once per run
    isFinishing = true;
    finishIn_ = finishDelay;
    RaiseStats();
}

void GameController::CompleteFinish() {
    progressPercent = 100;
    isPlaying = false;
    stars = 3;
    runOver = true;
    RaiseStats();
    if (IEndRunPopups* p = Popups()) p->ShowResults(true);
    CountFinishedRun();
}

void GameController::CompleteLoop() {
    ++loopsCompleted;
    speedFactor = std::clamp(speedFactor + speedStep, 1.0f, maxSpeedFactor);
    RaiseStats();
}

void GameController::NextMusicLoop() {
    // The landing can come a little before the beat: the music switches when the clock gets
    // there, so the next loop's audio starts on the beat the track shows.
    GenMap* map = GenMap::Instance();
    const double length = map ? map->songLength : 0.0;
    if (nextLoopAt_ < 0) nextLoopAt_ = static_cast<double>(loopsCompleted + 1) * length;
    if (songTime + audioOffset >= nextLoopAt_) StartNextLoop();
}

void GameController::StartNextLoop() {
    const double at = nextLoopAt_;
    nextLoopAt_ = -1;
    const int before = loopsCompleted;
    if (auto* m = Music())
        m->NextLoop(songTime + audioOffset - at);  // calls CompleteLoop in endless mode
    else if (endlessMode)
        CompleteLoop();
    if (loopsCompleted == before) return;
    loopStart_ = at;  // the other source starts the song here
    lastAudio_ = -1;
}

void GameController::OnRunStarted() {
    // The music starts now; the picture's clock starts audioOffset behind it, and holds until the
    // source reports that it plays.
    startFrame_ = Engine::Time::frameCount();
    if (!clockStarted_) {
        clockStarted_ = true;
        // Read again: the device may learn its latency only once sound runs (a browser starts
        // its audio in the tap that starts the run).
        audioOffset = static_cast<float>(PlayerStore::GetAudioOffsetMs()) / 1000.0f;
        songTime = -audioOffset;
        distance = songTime * forwardSpeed;
    }
    double audio = 0;
    clockHeld_ = AudioPosition(audio);
    heldAt_ = audio;
    heldFor_ = 0;
    lastAudio_ = -1;
    RaiseStats();
}

void GameController::NoteLandingBeat(float beatTime) {
    BeatAudio::LoadMusicData* m = Music();
    if (!m || !m->currentSource || !m->currentSource->Clip() || landingOffsetsMs_.size() >= kLandingOffsetCapacity)
        return;
    GenMap* map = GenMap::Exists() ? GenMap::Instance() : nullptr;
    const float length = map ? map->songLength : 0.0f;
    const double lateness = songTime - beatTime;  // the frame came this much after the touch
    // In endless mode the beat times run on over the loops while the music starts again.
    const double beatInMusic = endlessMode ? beatTime - static_cast<double>(loopsCompleted) * length : beatTime;
    landingOffsetsMs_.push_back(static_cast<float>((m->currentSource->Time() - lateness - beatInMusic) * 1000.0));
    offsetScratch_.assign(landingOffsetsMs_.begin(), landingOffsetsMs_.end());
    auto rank = [this](double q) {
        const size_t n = offsetScratch_.size();
        const size_t k = std::min(n - 1, static_cast<size_t>(std::ceil(q * static_cast<double>(n))) - 1);
        std::nth_element(offsetScratch_.begin(), offsetScratch_.begin() + static_cast<long>(k), offsetScratch_.end());
        return offsetScratch_[k];
    };
    landingOffsetP50Ms_ = rank(0.5);
    landingOffsetP99Ms_ = rank(0.99);
}

void GameController::OnLanded(bool perfect) {
    ++landingCount;
    if (perfect) {
        ++perfectCount;
        if (perfectsPerCoin > 0 && perfectCount % perfectsPerCoin == 0) AddCoin();
    }
    RaiseStats();
}

int GameController::TakeRunCoins() {
    if (stars == 0) runCoins_ = 0;
    const int coins = coinsTaken_ ? 0 : std::max(runCoins_, 0);
    coinsTaken_ = true;
    return coins;
}

RunStats GameController::Stats() const {
    RunStats s;
    s.songId = songId_;
    s.score = score_;
    s.stars = stars;
    s.progressPercent = progressPercent;
    s.landings = landingCount;
    s.perfects = perfectCount;
    s.deaths = deathCount;
    s.finished = runOver;
    s.endless = endlessMode;
    s.loopsCompleted = loopsCompleted;
    s.speedFactor = speedFactor;
    // The results credit nothing to a run that ended without a star.
    s.runCoins = runOver && stars == 0 ? 0 : runCoins_;
    s.playing = isPlaying && !isDead && !runOver;
    s.landingOffsetP50Ms = landingOffsetP50Ms_;
    s.landingOffsetP99Ms = landingOffsetP99Ms_;
    s.landingOffsetSamples = static_cast<int>(landingOffsetsMs_.size());
    return s;
}

void GameController::RaiseStats() const { runStatsChanged.Raise(Stats()); }

}  // namespace Tonvale
