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

// The metrical level: of the tempo found, its double and its half, the one whose beats are even
// (the onsets between every other beat as strong as on them), whose off-beats are weak, and whose
// tempo is near the one players tap to (log-normal around kFeltBpm), and on whose beats the kick
// and the snare take turns. Measured on the full band and
// on the bass bands (kick drums); the weights were fitted over the evaluation's known-grid and
// real-music sets.
constexpr double kFeltBpm = 125.0;
constexpr double kFeltOctaves = 0.5;
constexpr double kEvenFull = 1.0, kEvenLow = 0.5;
constexpr double kWeakFull = 0.25, kWeakLow = 1.0;
// A level whose beats the kick and the snare take in turns (a backbeat) gains this much per unit of
// Backbeat(). Measured over the known-grid and real-music sets: up to 3 changes no song of them,
// 4 doubles an 86 BPM track.
constexpr double kBackbeat = 2.0;
// A level gains this much per unit by which its bar backbeat exceeds its double's by more than
// kBarBackbeatMargin: a slow song whose eighths are all played keeps its beat where its snare is.
// Chosen over the known-grid and real-music sets: with this margin, weights from 2 to 4 move the
// same songs and no others; the margin keeps the weak alternations of most real tracks out of it.
constexpr double kBarBackbeat = 3.0;
constexpr double kBarBackbeatMargin = 0.5;
// The grid moves by half a beat when the onsets between its beats are this much stronger than on
// them: the tracker follows the strongest chain, and a bass line off the beat can pull it there.
constexpr double kShiftWhen = 1.05;
// Frames this far below the song's loud level are silent; a silence this long is a pause, across
// which the beat is not carried (it starts afresh on the music after it).
constexpr float kSilentBelowLoudDb = 45.0f;
constexpr double kPauseSeconds = 1.5;
// A lead-in is the first kLeadInBeats beats of a span; the grid after it must hold for kSteadyAfter
// gaps within kSteadyGap of its period. Its first kSteadyBefore beats or more sit more than kHalfOff
// of a beat off that grid at the same tempo, and within kSlideBeats the beats come within kOnGrid of
// it.
constexpr size_t kLeadInBeats = 16, kSteadyAfter = 8, kSteadyBefore = 4, kSlideBeats = 6;
constexpr double kSteadyGap = 0.04, kHalfOff = 0.35, kOnGrid = 0.1;
// Added to onset strengths (in standard deviations of the envelope) in a log ratio, so empty beats
// stay finite and far below.
constexpr double kStrengthFloor = 0.05;

double FeltPrior(double bpm) {
    const double octaves = std::log2(bpm / kFeltBpm) / kFeltOctaves;
    return -0.5 * octaves * octaves;
}

struct Span {
    size_t from, to;  // frames
};

// The stretches of the song between pauses.
std::vector<Span> SoundingSpans(const OnsetEnvelope& env) {
    std::vector<float> sorted = env.level;
    const auto at = static_cast<long>(sorted.size() * 95 / 100);
    std::nth_element(sorted.begin(), sorted.begin() + at, sorted.end());
    const float silent = sorted[static_cast<size_t>(at)] - kSilentBelowLoudDb;
    const auto pause = static_cast<size_t>(kPauseSeconds / env.frameSeconds);
    std::vector<Span> spans;
    size_t start = 0, quietFrom = 0;
    bool inQuiet = false;
    for (size_t f = 0; f <= env.Size(); ++f) {
        const bool quiet = f == env.Size() || env.level[f] < silent;
        if (quiet && !inQuiet) quietFrom = f;
        if (!quiet && inQuiet && f - quietFrom >= pause) {
            if (quietFrom > start) spans.push_back({start, quietFrom});
            start = f;
        }
        inQuiet = quiet;
    }
    if (start < env.Size()) spans.push_back({start, inQuiet ? quietFrom : env.Size()});
    return spans;
}

// Midpoints of neighbouring beats that are a beat apart (not across a pause or a skip).
std::vector<double> OffBeats(const std::vector<double>& beats, const std::vector<double>& period,
                             const OnsetEnvelope& env) {
    std::vector<double> out;
    const auto last = static_cast<double>(period.size() - 1);
    for (size_t i = 1; i < beats.size(); ++i) {
        const double gap = (beats[i] - beats[i - 1]) / env.frameSeconds;
        const auto frame = static_cast<size_t>(std::clamp(env.Frame(beats[i]), 0.0, last));
        if (gap < 1.5 * period[frame]) out.push_back(0.5 * (beats[i - 1] + beats[i]));
    }
    return out;
}

// A lead-in that the tracker followed half a beat off the grid the song then keeps (an intro of
// kick and hats whose syncopation is louder than its beats), sliding over onto that grid within a
// few beats, is laid on the grid of what follows it: the beat a player counts in with does not jump
// by half a beat when the song proper starts.
std::vector<double> AlignLeadIn(const std::vector<double>& beats, const std::vector<double>& period,
                                const OnsetEnvelope& env) {
    if (beats.size() < kLeadInBeats + kSteadyAfter + 1) return beats;
    const auto last = static_cast<double>(period.size() - 1);
    const auto periodAt = [&](double t) {
        return period[static_cast<size_t>(std::clamp(env.Frame(t), 0.0, last))] * env.frameSeconds;
    };
    const double anchor = beats[kLeadInBeats], p = periodAt(anchor);
    for (size_t i = kLeadInBeats; i < kLeadInBeats + kSteadyAfter; ++i)
        if (std::fabs((beats[i + 1] - beats[i]) / p - 1) > kSteadyGap) return beats;
    // Each earlier beat's place on the grid laid back from the anchor, in beats from -0.5 to 0.5.
    std::vector<double> phase(kLeadInBeats);
    for (size_t i = 0; i < kLeadInBeats; ++i) {
        const double x = (anchor - beats[i]) / p;
        phase[i] = x - std::round(x);
    }
    size_t off = 0;
    while (off < kLeadInBeats && std::fabs(phase[off]) > kHalfOff) ++off;
    size_t on = kLeadInBeats;
    while (on > 0 && std::fabs(phase[on - 1]) < kOnGrid) --on;
    if (off < kSteadyBefore || on - off > kSlideBeats) return beats;
    // The off-beat stretch starts at the same tempo: a lead-in at another tempo (a free intro, a
    // ritardando) also falls off the grid laid back, and is left as tracked.
    for (size_t i = 0; i + 1 < kSteadyBefore; ++i)
        if (std::fabs((beats[i + 1] - beats[i]) / p - 1) > kSteadyGap) return beats;
    std::vector<double> laid;
    for (double t = anchor - p; t > beats.front() - 0.5 * p; t -= p) laid.push_back(t);
    std::reverse(laid.begin(), laid.end());
    laid.insert(laid.end(), beats.begin() + static_cast<long>(kLeadInBeats), beats.end());
    return laid;
}

// The beats of every span, each span's grid on the onsets rather than between them.
std::vector<double> Track(const OnsetEnvelope& env, const std::vector<double>& period, const std::vector<Span>& spans) {
    std::vector<double> beats;
    for (const Span& span : spans) {
        std::vector<double> part = TrackBeats(env, env.beatFlux, period, span.from, span.to);
        std::vector<double> off = OffBeats(part, period, env);
        if (off.size() >= 4 && MeanPeak(env, env.beatFlux, off) > kShiftWhen * MeanPeak(env, env.beatFlux, part))
            part = std::move(off);
        part = AlignLeadIn(part, period, env);
        beats.insert(beats.end(), part.begin(), part.end());
    }
    return beats;
}

double MedianBpm(const std::vector<double>& period, double frameSeconds) {
    std::vector<double> sorted = period;
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<long>(sorted.size() / 2), sorted.end());
    return 60.0 / (sorted[sorted.size() / 2] * frameSeconds);
}

std::vector<double> Scaled(std::vector<double> period, double by) {
    for (double& p : period) p *= by;
    return period;
}

// log(off-beat strength / beat strength) of a level's beats, over the full band and the bass bands.
struct Balance {
    double full = 0, low = 0;
};
Balance OffBeatBalance(const OnsetEnvelope& env, const std::vector<double>& beats, const std::vector<double>& period) {
    const std::vector<double> off = OffBeats(beats, period, env);
    const auto ratio = [&](const std::vector<float>& strength) {
        return std::log((MeanPeak(env, strength, off) + kStrengthFloor) /
                        (MeanPeak(env, strength, beats) + kStrengthFloor));
    };
    return {ratio(env.flux), ratio(env.lowFlux)};
}

// Each beat's number from the first, counted gap by gap so a skipped beat keeps the count.
std::vector<long> BeatNumbers(const OnsetEnvelope& env, const std::vector<double>& beats,
                              const std::vector<double>& period) {
    std::vector<long> numbers(beats.size(), 0);
    const auto last = static_cast<double>(period.size() - 1);
    for (size_t i = 1; i < beats.size(); ++i) {
        const auto frame = static_cast<size_t>(std::clamp(env.Frame(beats[i]), 0.0, last));
        numbers[i] = numbers[i - 1] +
                     std::max(1L, std::lround((beats[i] - beats[i - 1]) / env.frameSeconds / period[frame]));
    }
    return numbers;
}

// The beats split by their number modulo `classes`.
std::vector<std::vector<double>> BeatClasses(const std::vector<double>& beats, const std::vector<long>& numbers,
                                             size_t classes) {
    std::vector<std::vector<double>> out(classes);
    for (size_t i = 0; i < beats.size(); ++i) out[static_cast<size_t>(numbers[i]) % classes].push_back(beats[i]);
    return out;
}

// How much the kick and the snare take turns on a level's beats: log(even / odd beats) in the bass
// band against the same in the snare band. At the beat level of a backbeat the bass band is strong on
// one parity and the snare band on the other; at twice the tempo both sit on the same parity (the
// beats against the eighths between them), and at half of it on neither.
double Backbeat(const OnsetEnvelope& env, const std::vector<double>& beats, const std::vector<long>& numbers) {
    const std::vector<std::vector<double>> parity = BeatClasses(beats, numbers, 2);
    if (parity[0].size() < 8 || parity[1].size() < 8) return 0;
    const auto turn = [&](const std::vector<float>& strength) {
        return std::log((MeanPeak(env, strength, parity[0]) + kStrengthFloor) /
                        (MeanPeak(env, strength, parity[1]) + kStrengthFloor));
    };
    const double low = turn(env.lowFlux), snare = turn(env.snareFlux);
    return low * snare < 0 ? std::min(std::fabs(low), std::fabs(snare)) : 0.0;
}

// The backbeat over a bar of four: each beat's snare band against its bass band, log(snare / bass).
// At the level of a backbeat both beats of one parity (2 and 4) lean to the snare and both of the
// other (1 and 3) to the kick, so the weaker snare beat still beats the stronger kick beat. At twice
// that tempo the snare falls on only one beat in four and the measure turns negative.
double BarBackbeat(const OnsetEnvelope& env, const std::vector<double>& beats, const std::vector<long>& numbers) {
    const std::vector<std::vector<double>> bar = BeatClasses(beats, numbers, 4);
    double lean[4];
    for (size_t k = 0; k < 4; ++k) {
        if (bar[k].size() < 4) return 0;
        lean[k] = std::log((MeanPeak(env, env.snareFlux, bar[k]) + kStrengthFloor) /
                           (MeanPeak(env, env.lowFlux, bar[k]) + kStrengthFloor));
    }
    const bool evenSnare = lean[0] + lean[2] > lean[1] + lean[3];
    const size_t snare = evenSnare ? 0 : 1, kick = 1 - snare;
    return std::min(lean[snare], lean[snare + 2]) - std::max(lean[kick], lean[kick + 2]);
}

struct Level {
    std::vector<double> period;
    std::vector<double> beats;
    Balance balance;
    double backbeat = 0;
    double barBackbeat = 0;
};

// The period path at the metrical level the beats support, and those beats.
void ChooseLevel(const OnsetEnvelope& env, const std::vector<Span>& spans, std::vector<double>& period,
                 std::vector<double>& beats) {
    // Levels from twice the tempo found down to a quarter of it; the candidates are the first three,
    // each judged by its own off-beats and by the off-beats of the level below (its every other beat).
    Level levels[4];
    for (int i = 0; i < 4; ++i) {
        levels[i].period = Scaled(period, std::ldexp(1.0, i - 1));
        levels[i].beats = Track(env, levels[i].period, spans);
        levels[i].balance = OffBeatBalance(env, levels[i].beats, levels[i].period);
        const std::vector<long> numbers = BeatNumbers(env, levels[i].beats, levels[i].period);
        levels[i].backbeat = Backbeat(env, levels[i].beats, numbers);
        levels[i].barBackbeat = BarBackbeat(env, levels[i].beats, numbers);
    }
    const double bpm = MedianBpm(period, env.frameSeconds);
    int chosen = 1;
    double best = -1e30;
    for (int i = 0; i < 3; ++i) {
        const double levelBpm = std::ldexp(bpm, 1 - i);
        if (levelBpm < kSlowestBpm || levelBpm > kFastestBpm) continue;
        const Balance even = levels[i + 1].balance, offBeats = levels[i].balance;
        double score = FeltPrior(levelBpm) + kEvenFull * even.full + kEvenLow * even.low - kWeakFull * offBeats.full -
                       kWeakLow * offBeats.low + kBackbeat * levels[i].backbeat;
        if (i > 0)
            score += kBarBackbeat *
                     std::max(0.0, levels[i].barBackbeat - levels[i - 1].barBackbeat - kBarBackbeatMargin);
        if (score > best) {
            best = score;
            chosen = i;
        }
    }
    period = std::move(levels[chosen].period);
    beats = std::move(levels[chosen].beats);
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
    const std::vector<Span> spans = SoundingSpans(song.envelope);
    std::vector<double> period;
    std::vector<double> beats;
    if (options.bpm) {
        period.assign(song.envelope.Size(), 60.0 / *options.bpm / song.envelope.frameSeconds);
        beats = Track(song.envelope, period, spans);
    } else {
        period = EstimateTempoPath(song.envelope.flux, song.envelope.frameSeconds);
        if (!period.empty()) ChooseLevel(song.envelope, spans, period, beats);
    }
    if (period.empty()) {
        error = "no steady beat was found in the audio";
        return std::nullopt;
    }
    const double typical = 60.0 / MedianBpm(period, song.envelope.frameSeconds);
    if (options.offset) {
        // A known first beat: the tempo is laid from it, pinned or fitted to the tracked beats.
        double periodSeconds = typical;
        if (!options.bpm) {
            const BeatGrid fitted = FitGrid(beats, periodSeconds);
            if (fitted.bpm > 0) periodSeconds = 60.0 / fitted.bpm;
        }
        song.beats = Grid(*options.offset, periodSeconds, seconds);
        song.bpm = 60.0 / periodSeconds;
        song.firstBeat = *options.offset;
    } else {
        song.beats = std::move(beats);
        const BeatGrid grid = FitGrid(song.beats, typical);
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
