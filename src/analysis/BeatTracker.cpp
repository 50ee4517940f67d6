#include "analysis/BeatTracker.h"

#include <algorithm>
#include <cmath>

namespace Analysis {
namespace {

// How strongly a gap away from the local period is penalised (log-ratio squared times this). The
// tempo path already follows drifts and changes, so the chain may hold tight to it: a loose chain
// slips onto the off-beats wherever they are briefly louder.
constexpr double kTightness = 400.0;
// A beat whose onset is weaker than this share of the typical beat's lands on nothing; this many
// such beats in a row are a stretch without beats (a single one is a rest on the beat, and stays).
constexpr double kQuietBeat = 0.35;
constexpr size_t kQuietRun = 4;

float PeakAt(const std::vector<float>& strength, long frame) {
    const long n = static_cast<long>(strength.size());
    float peak = 0;
    for (long f = std::max(0L, frame - 3); f <= std::min(n - 1, frame + 3); ++f)
        peak = std::max(peak, strength[static_cast<size_t>(f)]);
    return peak;
}

}  // namespace

std::vector<double> TrackBeats(const OnsetEnvelope& env, const std::vector<float>& strength,
                               const std::vector<double>& period, size_t from, size_t to) {
    to = std::min({to, strength.size(), period.size()});
    if (to <= from + 2) return {};
    const long n = static_cast<long>(to - from);
    double longest = 0;
    for (size_t f = from; f < to; ++f) longest = std::max(longest, period[f]);
    if (longest <= 1) return {};
    const auto widest = static_cast<long>(std::ceil(2 * longest));
    std::vector<double> logGap(static_cast<size_t>(widest) + 1, 0.0);
    for (long gap = 1; gap <= widest; ++gap) logGap[static_cast<size_t>(gap)] = std::log(static_cast<double>(gap));

    std::vector<double> score(static_cast<size_t>(n));
    std::vector<long> before(static_cast<size_t>(n), -1);
    for (long t = 0; t < n; ++t) {
        const double p = period[from + static_cast<size_t>(t)];
        const double logP = std::log(p);
        const auto lo = std::max(1L, static_cast<long>(std::round(p / 2)));
        const auto hi = std::min(t, static_cast<long>(std::round(p * 2)));
        double best = 0;
        long link = -1;
        for (long gap = lo; gap <= hi; ++gap) {
            const double r = logGap[static_cast<size_t>(gap)] - logP;
            const double s = score[static_cast<size_t>(t - gap)] - kTightness * r * r;
            if (link < 0 || s > best) {
                best = s;
                link = t - gap;
            }
        }
        const float here = strength[from + static_cast<size_t>(t)];
        // A chain only continues when that pays; otherwise this beat starts one.
        if (link >= 0 && best > 0) {
            before[static_cast<size_t>(t)] = link;
            score[static_cast<size_t>(t)] = here + best;
        } else {
            score[static_cast<size_t>(t)] = here;
        }
    }
    // The chain ends at the best score within the last period.
    long last = n - 1;
    for (long t = std::max(0L, n - static_cast<long>(std::ceil(period[to - 1]))); t < n; ++t)
        if (score[static_cast<size_t>(t)] > score[static_cast<size_t>(last)]) last = t;
    std::vector<long> frames;
    for (long t = last; t >= 0; t = before[static_cast<size_t>(t)]) frames.push_back(t + static_cast<long>(from));
    std::reverse(frames.begin(), frames.end());

    std::vector<float> peak(frames.size());
    for (size_t i = 0; i < frames.size(); ++i) peak[i] = PeakAt(strength, frames[i]);
    std::vector<float> sorted = peak;
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<long>(sorted.size() / 2), sorted.end());
    const float quiet = static_cast<float>(kQuietBeat) * (sorted.empty() ? 0.0f : sorted[sorted.size() / 2]);
    std::vector<bool> keep(frames.size(), true);
    for (size_t i = 0; i < frames.size();) {
        if (peak[i] >= quiet) {
            ++i;
            continue;
        }
        size_t j = i;
        while (j < frames.size() && peak[j] < quiet) ++j;
        if (i == 0 || j == frames.size() || j - i >= kQuietRun)
            std::fill(keep.begin() + static_cast<long>(i), keep.begin() + static_cast<long>(j), false);
        i = j;
    }
    std::vector<double> beats;
    beats.reserve(frames.size());
    for (size_t i = 0; i < frames.size(); ++i)
        if (keep[i]) beats.push_back(env.Time(static_cast<double>(frames[i])));
    return beats;
}

double MeanPeak(const OnsetEnvelope& env, const std::vector<float>& strength, const std::vector<double>& times) {
    if (times.empty()) return 0;
    double sum = 0;
    for (double t : times) sum += PeakAt(strength, std::lround(env.Frame(t)));
    return sum / static_cast<double>(times.size());
}

BeatGrid FitGrid(const std::vector<double>& beats, double periodSeconds) {
    BeatGrid grid;
    if (beats.empty() || periodSeconds <= 0) return grid;
    grid.firstBeat = beats.front();
    grid.bpm = 60.0 / periodSeconds;
    if (beats.size() < 2) return grid;
    // Beats are numbered gap by gap, so a skipped beat or a pause keeps the count whatever the
    // tempo did before it.
    double sk = 0, st = 0, skk = 0, skt = 0, k = 0;
    for (size_t i = 0; i < beats.size(); ++i) {
        if (i > 0) k += std::max(1.0, std::round((beats[i] - beats[i - 1]) / periodSeconds));
        const double t = beats[i];
        sk += k;
        st += t;
        skk += k * k;
        skt += k * t;
    }
    const auto count = static_cast<double>(beats.size());
    const double denominator = count * skk - sk * sk;
    if (denominator <= 0) return grid;
    const double slope = (count * skt - sk * st) / denominator;
    if (slope > 0) grid.bpm = 60.0 / slope;
    return grid;
}

}  // namespace Analysis
