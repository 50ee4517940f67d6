/*
 * Collects timings, heap allocation counts and game results during a run and writes them as one
 * JSON document. Frame hooks take the measurements at the start and end of each frame, while event
 * subscriptions note scenes, run results, audio drift, the catalogue and level loading. OnStats
 * decides when play starts and stops, and that flag controls the play-only figures. ToJson
 * summarises the samples without changing them, so it also works in the middle of play, and Write
 * puts the text in a file.
 */
#include "app/RunReport.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>

#include <nlohmann/json.hpp>

#include "frontend/music/Menu_TabMusic.h"
#include "level/CharacterController.h"
#include "level/GameController.h"
#include "level/GenMap.h"
#include "platform/audio/Audio.h"
#include "platform/core/AllocationCount.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/device/DeviceClock.h"
#include "platform/storage/Files.h"
#include "platform/storage/PlayerPrefs.h"
#include "player/GameData.h"
#include "scenes/InGameScene.h"

namespace Beatbound {

using Engine::HeapAllocations;
using Engine::StartAllocationTrace;
using Engine::StopAllocationTrace;

namespace {

// A steady clock does not jump when the system time is changed, so differences between two
// readings are real durations. The value has no meaning as a date.
double NowSeconds() {
    using Clock = std::chrono::steady_clock;
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

// Picks the nearest rank without interpolating: for five values, p = 0.5 gives index 2 and p =
// 0.99 rounds 3.96 to index 4. The vector is taken by value so that sorting leaves the caller's
// samples in order. An empty list gives 0.
double Percentile(std::vector<float> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t index = std::min(values.size() - 1,
                                  static_cast<size_t>(std::lround(p * static_cast<double>(values.size() - 1))));
    return values[index];
}

}  // namespace

RunReport::RunReport(size_t expectedFrames) {
    // The capacity of the sample vectors doubles as their limit: later samples are left out, so
    // sampling never allocates during the play it measures. The run and scene lists are merely
    // given room and may grow.
    frameMs_.reserve(expectedFrames);
    playFrameMs_.reserve(expectedFrames);
    quality_.reserve(256);
    createdAt_ = NowSeconds();
    avDriftMs_.reserve(expectedFrames);
    runs_.reserve(64);
    scenes_.reserve(64);
    hookBefore_ = Engine::World::AddHook(Engine::FramePhase::BeforeUpdate, [this] {
        frameStart_ = NowSeconds();
        // Frames of play that allocated anything: a steady frame never does, the frame a window
        // is resized in lays its labels out again at their new pixel size.
        const int64_t allocations = HeapAllocations();
        // The counter is compared with its value at the previous frame start, or at the tap for
        // the first frame of play, so several allocations in one frame count as one allocating
        // frame.
        if (counting_ && allocations != lastFrameAllocations_) ++allocatingPlayFrames_;
        lastFrameAllocations_ = allocations;
        // A ring of the latest frames: the frame number keeps rising and its remainder picks the
        // slot to overwrite. A negative last value means there is no baseline yet, so the first
        // call merely sets one.
        if (lastTailAllocations_ >= 0)
            tailAllocations_[tailFrames_++ % kTailFrames] = allocations - lastTailAllocations_;
        lastTailAllocations_ = allocations;
        // A presented frame's length is the time from its start to the next one's: drawing,
        // finishing the drawing and the pacing wait.
        if (counting_ && lastFrameStart_ >= 0) {
            const auto ms = static_cast<float>((frameStart_ - lastFrameStart_) * 1000.0);
            // The first game second after play starts feeds a separate maximum, which keeps
            // start-up hitches out of the percentiles. The boundary is in game time, while the
            // frame length is in real time.
            if (Engine::Time::time() - playStartedAt_ < 1.0)
                firstPlaySecondMaxMs_ = std::max(firstPlaySecondMaxMs_, ms);
            else if (playFrameMs_.size() < playFrameMs_.capacity())
                playFrameMs_.push_back(ms);
        }
        // Updated outside play as well, so the first counted frame already has a start to measure
        // from.
        lastFrameStart_ = frameStart_;
    });
    hookEnd_ = Engine::World::AddHook(Engine::FramePhase::EndOfFrame, [this] {
        if (frameMs_.size() < frameMs_.capacity())
            frameMs_.push_back(static_cast<float>((NowSeconds() - frameStart_) * 1000.0));
    });
    sceneToken_ = Engine::SceneManager::activeSceneChanged.Subscribe([this](Engine::Scene& scene) {
        scenes_.push_back(scene.name());
        if (Engine::SceneManager::NamesEqual(scene.name(), Tonvale::InGameScene::Name)) {
            // Marks that the next stats belong to a new run; OnStats clears it. The start time
            // beside it is taken for the first entry into this scene alone.
            newRun_ = true;
            if (sceneStart_ < 0) sceneStart_ = NowSeconds();
        }
    });
    statsToken_ = Tonvale::GameController::runStatsChanged.Subscribe(
        [this](const Tonvale::RunStats& s) { OnStats(s); });
    driftToken_ = Tonvale::GameController::avDriftSampled.Subscribe([this](float ms) {
        if (avDriftMs_.size() < avDriftMs_.capacity()) avDriftMs_.push_back(ms);
    });
    // If the variable is unset or the file cannot be opened, the descriptor stays negative and
    // OnStats starts no trace.
    if (const char* tracePath = std::getenv("BEATBOUND_ALLOC_BACKTRACE"))
        traceFd_ = open(tracePath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    listedToken_ = Tonvale::Menu_TabMusic::ListReady.Subscribe([this] {
        // Keeps the song count from the first time the list was ready, whereas the next
        // subscription overwrites its count at each arrival. Comparing the two shows how many
        // songs came in after the list was shown.
        if (const Tonvale::GameData* data = Tonvale::GameData::Instance(); data && songsWhenListed_ < 0)
            songsWhenListed_ = static_cast<int>(data->songs.size());
    });
    arrivedToken_ = Tonvale::GameData::songsArrived.Subscribe([this](size_t) {
        if (const Tonvale::GameData* data = Tonvale::GameData::Instance())
            catalogueSongs_ = static_cast<int>(data->songs.size());
    });
    readyToken_ = Tonvale::GenMap::levelReady.Subscribe([this] {
        // Measures the first level alone, from entering the scene to the level being ready. The
        // ball entry below is added for every level.
        if (levelReadyMs_ < 0 && sceneStart_ >= 0) levelReadyMs_ = (NowSeconds() - sceneStart_) * 1000.0;
        if (const auto* ball = Engine::World::FindObjectOfType<Tonvale::CharacterController>()) {
            const Engine::GameObject* model = ball->model.Get();
            balls_.push_back({ball->ballId, model ? model->name : ""});
        }
    });
}

RunReport::~RunReport() {
    // The trace is stopped before its descriptor is closed, so it cannot write to a closed one.
    // The hooks and subscriptions below capture this object and have to go before its members do.
    if (traceFd_ >= 0) {
        StopAllocationTrace();
        close(traceFd_);
    }
    Engine::World::RemoveHook(hookBefore_);
    Engine::World::RemoveHook(hookEnd_);
    Engine::SceneManager::activeSceneChanged.Unsubscribe(sceneToken_);
    Tonvale::GameController::runStatsChanged.Unsubscribe(statsToken_);
    Tonvale::GameController::avDriftSampled.Unsubscribe(driftToken_);
    Tonvale::GenMap::levelReady.Unsubscribe(readyToken_);
    Tonvale::Menu_TabMusic::ListReady.Unsubscribe(listedToken_);
    Tonvale::GameData::songsArrived.Unsubscribe(arrivedToken_);
}

void RunReport::OnStats(const Tonvale::RunStats& stats) {
    // Each update replaces the last row, since it carries the run's current totals; a new row
    // starts after the play scene is entered. The empty test covers stats that arrive before any
    // scene change, when back() would be invalid.
    if (newRun_ || runs_.empty()) {
        runs_.push_back(stats);
        newRun_ = false;
    } else {
        runs_.back() = stats;
    }
    // Only frames of play are counted: from a tap to the end of the ball or the results. The
    // continue offer between two ball lives is a popup, not play.
    const bool inPlay = stats.playing && !stats.finished;
    // Acts on the change into or out of play, not on each update, so repeated stats during play do
    // not reset the baselines.
    if (inPlay && !counting_) {
        counting_ = true;
        playStartedAt_ = Engine::Time::time();
        if (traceFd_ >= 0) StartAllocationTrace(traceFd_);
        // Read after the trace has started, so anything that starting it allocates stays out of
        // the count. The per-frame baseline gets the same value, which keeps allocations from
        // before the tap out of the first frame.
        allocationsAtTap_ = HeapAllocations();
        lastFrameAllocations_ = allocationsAtTap_;
    } else if (!inPlay && counting_) {
        StopCounting();
    }
}

void RunReport::OnQualityLevel(int level) {
    if (quality_.size() < quality_.capacity())
        quality_.push_back({NowSeconds() - createdAt_, Engine::Time::time(), level});
}

// Adds one stretch of play to the total. Counters of 1000 to 1012 and then 1500 to 1503 give 15,
// leaving out what was allocated in between. A second call does nothing.
void RunReport::StopCounting() {
    if (!counting_) return;
    counting_ = false;
    allocationsDuringPlay_ += HeapAllocations() - allocationsAtTap_;
    StopAllocationTrace();
}

std::string RunReport::ToJson() const {
    using nlohmann::json;
    json report;
    json runs = json::array();
    for (const Tonvale::RunStats& r : runs_) {
        runs.push_back(
            {{"songId", r.songId},
             {"score", r.score},
             {"stars", r.stars},
             {"progressPercent", r.progressPercent},
             {"landings", r.landings},
             {"perfects", r.perfects},
             {"deaths", r.deaths},
             {"finished", r.finished},
             {"endless", r.endless},
             {"loopsCompleted", r.loopsCompleted},
             {"speedFactor", r.speedFactor},
             {"runCoins", r.runCoins},
             {"landingOffsetMs",
              {{"p50", r.landingOffsetP50Ms}, {"p99", r.landingOffsetP99Ms}, {"samples", r.landingOffsetSamples}}}});
    }
    report["runs"] = runs;
    report["scenes"] = scenes_;
    json balls = json::array();
    for (const Ball& b : balls_) balls.push_back({{"key", b.key}, {"model", b.model}});
    report["balls"] = balls;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Until the ring has filled, only the slots written so far are read. Their order does not
    // matter, because they are just summed and counted.
    const int64_t tailShown = std::min<int64_t>(tailFrames_, kTailFrames);
    int64_t tailSum = 0;
    int tailAllocating = 0;
    for (int64_t i = 0; i < tailShown; ++i) {
        tailSum += tailAllocations_[i];
        tailAllocating += tailAllocations_[i] != 0 ? 1 : 0;
    }
    // Adds the stretch still in progress, so a report made during play is not short of its latest
    // allocations.
    const int64_t during = allocationsDuringPlay_ + (counting_ ? HeapAllocations() - allocationsAtTap_ : 0);
    // Empty sample lists give 0, because max_element would return an end iterator that must not be
    // dereferenced, and the share divides by at least 1. A level that never became ready is
    // written as null, which sets it apart from a time of 0. Linux gives ru_maxrss in kilobytes,
    // hence the division by 1024.
    report["stats"] = {
        {"frames", Engine::Time::frameCount()},
        {"frameCpuMs",
         {{"p50", Percentile(frameMs_, 0.5)},
          {"p99", Percentile(frameMs_, 0.99)},
          {"max", frameMs_.empty() ? 0.0 : *std::max_element(frameMs_.begin(), frameMs_.end())}}},
        {"allocationsDuringPlay", during},
        {"allocatingPlayFrames", allocatingPlayFrames_},
        {"lastFrames", {{"frames", tailShown}, {"allocations", tailSum}, {"allocatingFrames", tailAllocating}}},
        {"avDriftMs",
         {{"max", avDriftMs_.empty() ? 0.0 : *std::max_element(avDriftMs_.begin(), avDriftMs_.end())},
          {"p99", Percentile(avDriftMs_, 0.99)},
          {"samples", avDriftMs_.size()}}},
        {"playFrameMs",
         {{"p50", Percentile(playFrameMs_, 0.5)},
          {"p99", Percentile(playFrameMs_, 0.99)},
          {"max", playFrameMs_.empty() ? 0.0 : *std::max_element(playFrameMs_.begin(), playFrameMs_.end())},
          {"over33Share", static_cast<double>(std::count_if(playFrameMs_.begin(), playFrameMs_.end(),
                                                            [](float ms) { return ms > 33.0f; })) /
                              static_cast<double>(std::max<size_t>(1, playFrameMs_.size()))},
          {"samples", playFrameMs_.size()},
          {"firstSecondMax", firstPlaySecondMaxMs_}}},
        {"levelReadyMs", levelReadyMs_ < 0 ? json(nullptr) : json(levelReadyMs_)},
        {"peakRssMb", static_cast<double>(usage.ru_maxrss) / 1024.0},
    };
    // Extends the stats object, so it has to come after the assignment above, which would replace
    // it.
    report["stats"]["audioDevice"] = {{"bufferFrames", Engine::Audio::OutputBufferFrames()},
                                      {"accountedLatencyMs", Engine::Audio::OutputLatency() * 1000.0},
                                      {"clockRate", Engine::Audio::ClockRate()},
                                      {"largestCallbackJitterMs", Engine::Audio::ClockJitter() * 1000.0}};
    report["catalogue"] = {{"songsWhenListed", songsWhenListed_},
                           {"songs", catalogueSongs_},
                           {"complete", Tonvale::GameData::catalogueComplete}};
    report["stats"]["deviceClockShiftSeconds"] = Engine::DeviceClock::Shift().count();
    json steps = json::array();
    for (const QualityChange& q : quality_)
        steps.push_back({{"wallSeconds", q.wallSeconds}, {"gameSeconds", q.gameSeconds}, {"level", q.level}});
    // The level is that of the last recorded change, or 0 if there was none.
    report["quality"] = {{"level", quality_.empty() ? 0 : quality_.back().level}, {"steps", steps}};
    recorder_.AddTo(report);
    json prefs = json::object();
    // Each entry is written with its stored type, so numbers stay numbers in the report.
    for (const Engine::PlayerPrefs::Entry& e : Engine::PlayerPrefs::AllEntries()) {
        switch (e.kind) {
            case Engine::PlayerPrefs::Entry::Kind::Text: prefs[e.key] = e.text; break;
            case Engine::PlayerPrefs::Entry::Kind::Int: prefs[e.key] = e.intValue; break;
            case Engine::PlayerPrefs::Entry::Kind::Float: prefs[e.key] = e.floatValue; break;
        }
    }
    report["prefs"] = prefs;
    // The replace handler substitutes bytes that are not valid UTF-8. The default handler would
    // throw, and one bad song name or preference would lose the whole report.
    return report.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

bool RunReport::Write(const std::string& path) const {
    std::string error;
    const std::string text = ToJson();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Closed before the test so that buffered data is flushed and a late failure, such as a full
    // disk, shows in the stream state. A failed open shows there too, since writing to the stream
    // then does nothing.
    out.close();
    if (!out) {
        Engine::Debug::LogError("Cannot write the run report to " + path);
        return false;
    }
    return true;
}

}  // namespace Beatbound
