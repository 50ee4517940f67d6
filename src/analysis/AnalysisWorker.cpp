/*
 * Runs a job on its own thread and, as that job, turns an audio file into a beat map: decoding, a
 * length check, analysis, then tracks and JSON. The thread and its owner share one Control,
 * through which progress goes out and a cancel request comes in.
 */
#include "analysis/AnalysisWorker.h"

#include <algorithm>
#include <cmath>

#include "analysis/MonoAudio.h"

namespace Analysis {

AnalysisWorker::AnalysisWorker(Work work) {
    thread_ = std::thread([this, work = std::move(work)] {
        work(control_);
        // The release store pairs with the acquire load in IsDone, so it has to come after the
        // work.
        done_.store(true, std::memory_order_release);
    });
}

AnalysisWorker::~AnalysisWorker() {
    // Cancelling first keeps the join short; a thread still joinable when destroyed would end the
    // program.
    Cancel();
    if (thread_.joinable()) thread_.join();
}

namespace {

// Decoding is about half of the time, the analysis most of the rest.
constexpr double kDecodeShare = 0.45, kAnalyseShare = 0.9;

void Measure(const MonoAudio& audio, MadeBeatMap& made) {
    if (audio.samples.size() < 2) return;
    size_t crossings = 0;
    double level = 0;
    for (size_t i = 1; i < audio.samples.size(); ++i) {
        crossings += (audio.samples[i] >= 0) != (audio.samples[i - 1] >= 0) ? 1 : 0;
        level += std::fabs(audio.samples[i]);
    }
    // The loop compares neighbours, so n counts pairs: samples 0.5, -0.5, 0.5 give 2 crossings / 2
    // = 1.0 and loudness 0.5.
    const double n = static_cast<double>(audio.samples.size() - 1);
    made.brightness = static_cast<double>(crossings) / n;
    made.loudness = std::min(1.0, level / n);
}

}  // namespace

std::optional<MadeBeatMap> MakeBeatMap(const std::string& path, const MapHeader& header,
                                       AnalysisWorker::Control& control, double from, double to, MapProblem& problem,
                                       std::string& error) {
    // Maps a share of this job onto the caller's range: from 0.2 to 0.8, share 0.45 reports 0.47.
    auto at = [&](double share) { control.Report(from + (to - from) * share); };
    auto cancelled = [&] {
        if (!control.Cancelled()) return false;
        problem = MapProblem::Cancelled;
        error = "cancelled";
        return true;
    };
    MonoAudio audio;
    if (!DecodeMono(path, audio, error, [&](double fraction) { at(kDecodeShare * fraction); })) {
        problem = MapProblem::Unreadable;
        return std::nullopt;
    }
    // A cancel during decoding takes effect only here, once DecodeMono has returned.
    if (cancelled()) return std::nullopt;
    at(kDecodeShare);
    if (audio.Seconds() < kShortestSongSeconds) {
        problem = MapProblem::TooShort;
        error = "the audio is too short";
        return std::nullopt;
    }
    std::optional<SongAnalysis> song = AnalyseSong(audio, {}, error);
    if (!song) {
        problem = MapProblem::NoBeats;
        return std::nullopt;
    }
    if (cancelled()) return std::nullopt;
    at(kAnalyseShare);
    MadeBeatMap made;
    Measure(audio, made);
    made.tracks = BuildTracks(*song);
    made.map = MapJson(header, *song, made.tracks);
    made.seconds = song->seconds;
    made.bpm = song->bpm;
    at(1.0);
    problem = MapProblem::None;
    return made;
}

}  // namespace Analysis
