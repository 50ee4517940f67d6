#pragma once
// The analysis away from the game thread: a worker thread of its own, a progress fraction and a
// cancel request that the game thread reads and sets through atomics, so watching a running
// analysis costs it no lock and no allocation. MakeBeatMap is the work the game gives it.
#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "analysis/BeatMapTracks.h"
#include "analysis/SongAnalysis.h"

namespace Analysis {

class AnalysisWorker {
public:
    // What the work sees of its watcher.
    class Control {
    public:
        void Report(double fraction) { progress_.store(static_cast<float>(fraction), std::memory_order_relaxed); }
        bool Cancelled() const { return cancelled_.load(std::memory_order_relaxed); }
        void RequestCancel() { cancelled_.store(true, std::memory_order_relaxed); }
        float Progress() const { return progress_.load(std::memory_order_relaxed); }

    private:
        std::atomic<float> progress_{0};
        std::atomic<bool> cancelled_{false};
    };
    using Work = std::function<void(Control&)>;

    // Starts work on the worker thread at once.
    explicit AnalysisWorker(Work work);
    // Asks the work to stop and waits for it: only where waiting is allowed (shutdown, tests).
    ~AnalysisWorker();
    AnalysisWorker(const AnalysisWorker&) = delete;
    AnalysisWorker& operator=(const AnalysisWorker&) = delete;

    float Progress() const { return control_.Progress(); }  // 0..1
    // The work stops at its next check; IsDone turns true once it has.
    void Cancel() { control_.RequestCancel(); }
    bool IsCancelled() const { return control_.Cancelled(); }
    // Everything the work wrote is visible once this is true.
    bool IsDone() const { return done_.load(std::memory_order_acquire); }

private:
    Control control_;
    std::atomic<bool> done_{false};
    std::thread thread_;
};

enum class MapProblem { None, Unreadable, TooShort, NoBeats, Cancelled };

// A song's beat map and the few figures its cover and difficulty are drawn from.
struct MadeBeatMap {
    nlohmann::json map;  // the record the game reads
    BeatTracks tracks;   // the same tracks, for the density
    double seconds = 0;  // length of the audio
    double bpm = 0;
    double brightness = 0;  // share of zero crossings per sample, 0..1: dull to bright sound
    double loudness = 0;    // mean absolute level, 0..1
};

// Decodes, analyses and builds the tracks of the audio at path, reporting progress from `from`
// to `to` and stopping at the next stage when cancelled. Nothing, with problem and the reason in
// error, when the audio cannot be decoded, is too short, has no beat or the work was cancelled.
std::optional<MadeBeatMap> MakeBeatMap(const std::string& path, const MapHeader& header,
                                       AnalysisWorker::Control& control, double from, double to, MapProblem& problem,
                                       std::string& error);

}  // namespace Analysis
