#pragma once
// The play scene's run controller: the run clock that moves the track and the ball, the run's
// flags, progress and stars at the end of a ball, the once-per-run continue offer, the finish
// sequence, the gem decision, and the run's statistics for the run report.
#include <string_view>
#include <vector>

#include "level/RunStats.h"
#include "music/engine/IMusicRun.h"
#include "platform/core/Event.h"
#include "platform/core/Singleton.h"

namespace Tonvale {

namespace BeatAudio {
class LoadMusicData;
}
class IEndRunPopups;

class GameController final : public Engine::Singleton<GameController>, public BeatAudio::IMusicRun {
public:
    static constexpr std::string_view COUNT_GAME_TO_GEN_GEM = "COUNT_GAME_TO_GEN_GEM";  // finished runs + 1
    static constexpr size_t kLandingOffsetCapacity = 16384;                             // landings timed per run

    // Raised when a run starts, scores, ends a ball, loops, finishes or reaches its results.
    static inline Engine::Event<const RunStats&> runStatsChanged;
    // Every playing frame in which music plays: avDriftMs, the play clock against the audio.
    static inline Engine::Event<float> avDriftSampled;

    // Tuning.
    float forwardSpeed = 8.0f;  // track units per second of song time
    float laneWidth = 1.0f;     // units
    float finishDelay = 3.0f;   // seconds from the last landing to the results
    float speedStep = 0.2f;     // speed factor added per endless loop
    float maxSpeedFactor = 2.0f;
    int perfectsPerCoin = 10;      // a run earns one coin for every this many perfect landings
    float clockFollow = 0.25f;     // share of the gap to the audio position closed per frame, 0..1
    float clockSnap = 0.1f;        // song seconds: a larger gap (a seek, a stalled device) is taken at once
    float clockHoldLimit = 0.25f;  // seconds the clock waits for a started source to report, at most
    // Seconds the whole picture (track, hops, landings, pulses) trails the music, so a landing is
    // seen when its beat is heard through the output's latency. The player's audio offset.
    float audioOffset = 0;

    // Run state.
    float songTime = 0;        // run clock, song seconds
    float distance = 0;        // songTime × forwardSpeed
    float speedFactor = 1.0f;  // clock rate, 1..2
    bool endlessMode = false;
    int loopsCompleted = 0;
    int deathCount = 0;
    bool isPlaying = false;
    bool isDead = false;
    bool isFinishing = false;
    bool pausedByFocusLoss = false;
    int progressPercent = 0;
    int stars = 0;
    int gemsToPlace = 0;
    int landingCount = 0;  // scored landings of the run
    int perfectCount = 0;
    bool runOver = false;         // the results were reached
    int finishedRunsCounted = 0;  // finished runs counted in this scene
    // The play clock against the music, sampled every playing frame: |songTime − audio position|
    // in milliseconds, or −1 when no music plays and the frame clock drives the track.
    float avDriftMs = -1;

    // Scene references.
    Engine::Handle<Engine::GameObject> track;            // moving root; the camera rig rides on it
    Engine::Handle<Engine::GameObject> tapToStartPanel;  // the TapToStart overlay
    Engine::Handle<Engine::GameObject> popups;           // carries an IEndRunPopups
    Engine::Handle<BeatAudio::LoadMusicData> music;      // else the scene's LoadMusicData

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focused) override;

    void ResetRun();
    void DecideGem();
    void EndBall();
    void CountFinishedRun();
    void MoveClockTo(float z);
    void Finish();
    void CompleteLoop() override;
    // The ball landed on the last beat of an endless loop: when the clock reaches the loop's end
    // the music switches loops (and calls CompleteLoop); without a music player the loop is
    // completed there.
    void NextMusicLoop();
    // Where the music of the loop in play stands at a song time (the revive seeks it there).
    double MusicTimeAt(float time) const;
    // The death fade of the music, then EndBall.
    void FadeOutThenEndBall();
    // Answers to the continue offer.
    void ContinueRun();      // revive the ball on its tile and wait for the tap
    void DeclineContinue();  // count a finished run and show the results
    void OnRunStarted();
    // A landing on the tile of the beat at beatTime (song seconds): its moment on the picture
    // clock, taken back within its frame, against the music's position then.
    void NoteLandingBeat(float beatTime);

    // The run's score and coins live here alone: the score display adds each landing's points,
    // views read them, and the results take the coins to credit from TakeRunCoins.
    int Score() const { return score_; }
    int RunCoins() const { return runCoins_; }
    void AddLandingPoints(int points) { score_ += points; }
    void AddCoin() { ++runCoins_; }
    // The run's coins to credit, handed out once: a run that ended without a star earns none, and
    // a second call in the same run hands out 0.
    int TakeRunCoins();

    BeatAudio::LoadMusicData* Music() const;
    IEndRunPopups* Popups() const;
    RunStats Stats() const;
    void RaiseStats() const;

    // IMusicRun
    bool PausedByFocusLoss() const override { return pausedByFocusLoss; }
    void ClearPausedByFocusLoss() override { pausedByFocusLoss = false; }
    bool EndlessMode() const override { return endlessMode; }
    float SpeedFactor() const override { return speedFactor; }

private:
    int score_ = 0;            // points of the run
    int runCoins_ = 0;         // coins earned in the run
    bool coinsTaken_ = false;  // the results took the run's coins
    void AdvanceClock(float dt);
    bool AudioPosition(double& position) const;  // the playing source's position, song seconds
    void StartNextLoop();
    void OnLanded(bool perfect);
    void ShowPanel(bool on);
    void CompleteFinish();
    // Countdowns in song seconds, < 0 when idle. Timers rather than routines: a routine's frame
    // is a heap allocation, and the finish starts on the last landing of play.
    float finishIn_ = -1;
    float endBallIn_ = -1;

    double loopStart_ = 0;    // song time at which the source in play started the song
    double nextLoopAt_ = -1;  // song time of the endless loop switch that waits, < 0 when none
    bool clockHeld_ = false;  // a source was started and has not reported a position yet
    float heldFor_ = 0;       // seconds held so far
    double heldAt_ = 0;       // the source's position when it was started
    double lastAudio_ = -1;   // position read last frame, to tell a fresh report from a stale one
    float audioAge_ = 0;      // song seconds since the position last changed

    int32_t songId_ = -1;
    bool clockStarted_ = false;
    int64_t startFrame_ = -1;  // frame of the latest tap that started the music           // the first tap of the run
                               // set the clock behind the music
    std::vector<float> landingOffsetsMs_;  // reserved when the scene starts: no allocation in play
    std::vector<float> offsetScratch_;
    float landingOffsetP50Ms_ = 0, landingOffsetP99Ms_ = 0;
    Engine::EventToken landingToken_ = 0;
};

}  // namespace Tonvale
