#include "analysis/SongAnalysis.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "analysis/BeatTracker.h"
#include "analysis/TempoEstimate.h"

namespace Analysis {
namespace {

// Quieter than this everywhere (about -80 dBFS) counts as silence: no beat can be heard.
constexpr float kSilentPeak = 1e-4f;

// A tempo twice as fast as the autocorrelation's pick is kept only when its every other beat is
// about as strong as the rest (weaker ones are the off-beats of the slower tempo), and not above
// kFastestDoubledBpm, where music far more often plays eighths of a slower beat. Both measured
// over the demo songs.
constexpr double kEvenBeatsShare = 0.77;
constexpr double kFastestDoubledBpm = 180.0;

double BeatPeak(const OnsetEnvelope& env, double time) {
    const long frame = std::lround(env.Frame(time));
    float peak = 0;
    for (long f = std::max(0L, frame - 3); f <= std::min(static_cast<long>(env.Size()) - 1, frame + 3); ++f)
        peak = std::max(peak, env.flux[static_cast<size_t>(f)]);
    return peak;
}

// The weaker parity's mean beat strength over the stronger one's.
double ParityBalance(const OnsetEnvelope& env, const std::vector<double>& beats) {
    double sum[2] = {0, 0};
    for (size_t i = 0; i < beats.size(); ++i) sum[i % 2] += BeatPeak(env, beats[i]);
    if (beats.size() < 4 || std::max(sum[0], sum[1]) <= 0) return 1;
    const double even = sum[0] / static_cast<double>((beats.size() + 1) / 2);
    const double odd = sum[1] / static_cast<double>(beats.size() / 2);
    return std::min(even, odd) / std::max(even, odd);
}

// The period in frames: pinned, or estimated with its octave checked against the beats it gives.
double ChoosePeriod(const OnsetEnvelope& env, const AnalysisOptions& options) {
    if (options.bpm) return 60.0 / *options.bpm / env.frameSeconds;
    const TempoChoice choice = EstimateTempo(env);
    const bool playable = choice.faster > 0 && 60.0 / (choice.faster * env.frameSeconds) <= kFastestDoubledBpm;
    if (playable && ParityBalance(env, TrackBeats(env, env.flux, choice.faster)) >= kEvenBeatsShare)
        return choice.faster;
    return choice.period;
}

std::string SecondsText(double seconds) {
    std::ostringstream text;
    text.precision(3);
    text << seconds;
    return text.str();
}

// Beats from first on, every period, to the end of the audio.
std::vector<double> Grid(double first, double period, double end) {
    std::vector<double> beats;
    for (double t = first; t < end; t = first + period * static_cast<double>(beats.size())) beats.push_back(t);
    return beats;
}

}  // namespace

std::optional<SongAnalysis> AnalyseSong(const MonoAudio& audio, const AnalysisOptions& options, std::string& error) {
    const double seconds = audio.Seconds();
    if (seconds < kShortestSongSeconds) {
        error = "the audio is " + SecondsText(seconds) + " s long; a beat map needs at least " +
                SecondsText(kShortestSongSeconds) + " s";
        return std::nullopt;
    }
    float peak = 0;
    for (float s : audio.samples) peak = std::max(peak, std::fabs(s));
    if (peak < kSilentPeak) {
        error = "the audio is silent";
        return std::nullopt;
    }

    SongAnalysis song;
    song.seconds = seconds;
    song.envelope = ComputeOnsetEnvelope(audio);
    song.onsets = PickOnsets(song.envelope);
    const double period = ChoosePeriod(song.envelope, options);
    if (period <= 0) {
        error = "no steady beat was found in the audio";
        return std::nullopt;
    }
    if (options.offset) {
        // A known first beat: the tempo is laid from it, pinned or fitted to the tracked beats.
        double periodSeconds = period * song.envelope.frameSeconds;
        if (!options.bpm) {
            const BeatGrid fitted = FitGrid(TrackBeats(song.envelope, song.envelope.bassFlux, period), periodSeconds);
            if (fitted.bpm > 0) periodSeconds = 60.0 / fitted.bpm;
        }
        song.beats = Grid(*options.offset, periodSeconds, seconds);
        song.bpm = 60.0 / periodSeconds;
        song.firstBeat = *options.offset;
    } else {
        song.beats = TrackBeats(song.envelope, song.envelope.bassFlux, period);
        const BeatGrid grid = FitGrid(song.beats, period * song.envelope.frameSeconds);
        song.bpm = options.bpm ? *options.bpm : grid.bpm;
        song.firstBeat = grid.firstBeat;
    }
    if (song.beats.size() < 2) {
        error = "no steady beat was found in the audio";
        return std::nullopt;
    }
    return song;
}

}  // namespace Analysis
