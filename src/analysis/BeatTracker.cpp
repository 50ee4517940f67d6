#include "analysis/BeatTracker.h"

#include <algorithm>
#include <cmath>

namespace Analysis {
namespace {

// How strongly a gap away from the period is penalised (log-ratio squared times this).
constexpr double kTightness = 100.0;
// Beats at the ends whose onset is weaker than this share of the typical beat's fall in silence.
constexpr double kQuietBeat = 0.15;

}  // namespace

std::vector<double> TrackBeats(const OnsetEnvelope& env, const std::vector<float>& flux, double period) {
    const long n = static_cast<long>(env.Size());
    if (period <= 1 || n < 2) return {};
    const auto from = static_cast<long>(std::round(period / 2));
    const auto to = static_cast<long>(std::round(period * 2));
    std::vector<double> penalty(static_cast<size_t>(to + 1), 0.0);
    for (long gap = from; gap <= to; ++gap) {
        const double r = std::log(static_cast<double>(gap) / period);
        penalty[static_cast<size_t>(gap)] = -kTightness * r * r;
    }
    std::vector<double> score(static_cast<size_t>(n));
    std::vector<long> before(static_cast<size_t>(n), -1);
    for (long t = 0; t < n; ++t) {
        double best = 0;
        long link = -1;
        for (long gap = from; gap <= to && gap <= t; ++gap) {
            const double s = score[static_cast<size_t>(t - gap)] + penalty[static_cast<size_t>(gap)];
            if (link < 0 || s > best) {
                best = s;
                link = t - gap;
            }
        }
        // A chain only continues when that pays; otherwise this beat starts one.
        if (link >= 0 && best > 0) {
            before[static_cast<size_t>(t)] = link;
            score[static_cast<size_t>(t)] = flux[static_cast<size_t>(t)] + best;
        } else {
            score[static_cast<size_t>(t)] = flux[static_cast<size_t>(t)];
        }
    }
    // The chain ends at the best score within the last period.
    long last = n - 1;
    for (long t = std::max(0L, n - static_cast<long>(std::ceil(period))); t < n; ++t)
        if (score[static_cast<size_t>(t)] > score[static_cast<size_t>(last)]) last = t;
    std::vector<long> frames;
    for (long t = last; t >= 0; t = before[static_cast<size_t>(t)]) frames.push_back(t);
    std::reverse(frames.begin(), frames.end());

    // Strength at each beat: the envelope's peak within a few frames.
    std::vector<float> strength(frames.size());
    for (size_t i = 0; i < frames.size(); ++i) {
        float peak = 0;
        for (long f = std::max(0L, frames[i] - 3); f <= std::min(n - 1, frames[i] + 3); ++f)
            peak = std::max(peak, flux[static_cast<size_t>(f)]);
        strength[i] = peak;
    }
    std::vector<float> sorted = strength;
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<long>(sorted.size() / 2), sorted.end());
    const float quiet = static_cast<float>(kQuietBeat) * (sorted.empty() ? 0.0f : sorted[sorted.size() / 2]);
    size_t begin = 0, end = frames.size();
    while (begin < end && strength[begin] < quiet) ++begin;
    while (end > begin && strength[end - 1] < quiet) --end;

    std::vector<double> beats;
    beats.reserve(end - begin);
    for (size_t i = begin; i < end; ++i) beats.push_back(env.Time(static_cast<double>(frames[i])));
    return beats;
}

BeatGrid FitGrid(const std::vector<double>& beats, double periodSeconds) {
    BeatGrid grid;
    if (beats.empty() || periodSeconds <= 0) return grid;
    grid.firstBeat = beats.front();
    grid.bpm = 60.0 / periodSeconds;
    if (beats.size() < 2) return grid;
    double sk = 0, st = 0, skk = 0, skt = 0;
    for (double t : beats) {
        const double k = std::round((t - beats.front()) / periodSeconds);
        sk += k;
        st += t;
        skk += k * k;
        skt += k * t;
    }
    const double count = static_cast<double>(beats.size());
    const double denominator = count * skk - sk * sk;
    if (denominator <= 0) return grid;
    const double slope = (count * skt - sk * st) / denominator;
    if (slope > 0) grid.bpm = 60.0 / slope;
    return grid;
}

}  // namespace Analysis
