#pragma once
// The run report the app writes at exit (--report): every run in order, the scenes in the order
// they became active, the ball each level was built with, frame and allocation statistics, the
// notices, popups, events and sounds of the session, and the preference store as it stands.
// Listens from construction to destruction; memory for the frame times is taken up front, so
// recording a frame allocates nothing.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/RunRecorder.h"
#include "level/RunStats.h"
#include "platform/core/Event.h"

namespace Beatbound {

class RunReport {
public:
    explicit RunReport(size_t expectedFrames);
    ~RunReport();
    RunReport(const RunReport&) = delete;
    RunReport& operator=(const RunReport&) = delete;

    // The report as JSON text.
    std::string ToJson() const;
    // Ends the allocation count of a run still in play: the frame loop is over, and what shutting
    // down and writing the report allocate is not play.
    void StopCounting();
    bool Write(const std::string& path) const;

    const std::vector<Tonvale::RunStats>& runs() const { return runs_; }
    // The picture's quality step took this level (the first call: the level it starts at).
    void OnQualityLevel(int level);

private:
    void OnStats(const Tonvale::RunStats& stats);

    std::vector<Tonvale::RunStats> runs_;
    std::vector<std::string> scenes_;
    struct Ball {
        int key;
        std::string model;
    };
    std::vector<Ball> balls_;  // the ball each level was built with, in order
    std::vector<float> frameMs_;
    std::vector<float> playFrameMs_;  // start to start of the frames of play after the first second
    struct QualityChange {
        double wallSeconds;  // since the report began
        double gameSeconds;
        int level;
    };
    std::vector<QualityChange> quality_;
    float firstPlaySecondMaxMs_ = 0;  // the longest frame of the first second of play
    double createdAt_ = 0;
    double lastFrameStart_ = -1;
    double playStartedAt_ = -1;     // game time of the tap that started the play being counted
    std::vector<float> avDriftMs_;  // play clock against the audio, every playing frame with music
    RunRecorder recorder_;          // notices, popups, events and sounds
    bool newRun_ = true;            // the next stats event starts a new run (a scene was loaded)
    bool counting_ = false;         // allocations are being counted for the run in play
    int64_t allocationsAtTap_ = 0;
    int64_t allocationsDuringPlay_ = 0;
    int64_t lastFrameAllocations_ = 0;  // the count at the start of the last frame
    int allocatingPlayFrames_ = 0;      // frames of play in which anything was allocated
    // Allocations of each of the last frames of the run, whatever the scene: a still screen's
    // frames allocate nothing, so the run's end shows what standing still costs.
    static constexpr int kTailFrames = 100;
    std::array<int64_t, kTailFrames> tailAllocations_{};
    int64_t tailFrames_ = 0;            // frames counted into the ring, at most kTailFrames shown
    int64_t lastTailAllocations_ = -1;  // the count at the start of the last frame, -1 before the first
    int traceFd_ = -1;                  // BEATBOUND_ALLOC_BACKTRACE file, traced while counting
    double sceneStart_ = -1;            // real seconds when "InGame" was built
    double levelReadyMs_ = -1;
    double frameStart_ = 0;
    int hookBefore_ = 0, hookEnd_ = 0;
    Engine::EventToken sceneToken_ = 0, statsToken_ = 0, readyToken_ = 0;
    Engine::EventToken driftToken_ = 0, listedToken_ = 0, arrivedToken_ = 0;
    int songsWhenListed_ = -1;  // the catalogue's songs in the game data when the song list first showed
    int catalogueSongs_ = -1;   // as of the last part that arrived
};

}  // namespace Beatbound
