#include "analysis/TempoEstimate.h"

#include <algorithm>
#include <cmath>

namespace Analysis {
namespace {

// Candidate tempi a fixed ratio apart, from kSlowestBpm to kFastestBpm.
constexpr double kStateRatio = 1.02;
// The prior that leans the comb to the middle of the range (log-normal, in octaves); the octave
// itself is settled afterwards from the beats. At 1 octave it held a long section at 4:3 of the
// tempo around it (105 then 80 BPM) at the old tempo though the comb favoured the new one; 1.25
// follows it (chosen over the known-grid and real-music sets; 2 moves more tracks off the peers'
// tempo).
constexpr double kPriorBpm = 120.0;
constexpr double kPriorOctaves = 1.25;
// A window of this length every kHopSeconds: long enough for a few bars at the slowest tempo.
constexpr double kWindowSeconds = 8.0;
constexpr double kHopSeconds = 1.0;
// A period is scored by the envelope's repetition at its first multiples, so a period that also
// lines up with the bars wins over one that only fits once.
constexpr int kCombTeeth = 4;
// Cost of moving the tempo by one state between neighbouring windows, against the log of the
// window's evidence: a drift costs little, a change pays once the new tempo has held a few windows.
constexpr double kStepCost = 0.25;
constexpr double kFloor = 0.02;  // evidence below this share of the window's best counts as this

// The envelope at half the frame rate: the tempo needs no finer steps, and it is four times cheaper.
std::vector<float> Halved(const std::vector<float>& strength) {
    std::vector<float> out(strength.size() / 2);
    for (size_t i = 0; i < out.size(); ++i) out[i] = strength[2 * i] + strength[2 * i + 1];
    return out;
}

// Autocorrelation of the mean-removed window, each lag divided by its number of products and the
// whole by the window's power, so windows of any loudness weigh alike.
void Autocorrelation(const float* x, size_t n, std::vector<double>& ac, std::vector<float>& centred) {
    double mean = 0;
    for (size_t i = 0; i < n; ++i) mean += x[i];
    mean /= static_cast<double>(n);
    centred.resize(n);
    for (size_t i = 0; i < n; ++i) centred[i] = static_cast<float>(x[i] - mean);
    std::fill(ac.begin(), ac.end(), 0.0);
    for (size_t lag = 0; lag < ac.size() && lag < n; ++lag) {
        float sum = 0;
        const size_t count = n - lag;
        for (size_t i = 0; i < count; ++i) sum += centred[i] * centred[i + lag];
        ac[lag] = sum / static_cast<double>(count);
    }
    const double power = ac[0] > 0 ? ac[0] : 1.0;
    for (double& v : ac) v /= power;
}

// The highest autocorrelation within a frame of a fractional lag.
double PeakNear(const std::vector<double>& ac, double lag) {
    const auto centre = static_cast<long>(std::lround(lag));
    double best = -1e30;
    for (long l = centre - 1; l <= centre + 1; ++l)
        if (l >= 1 && l < static_cast<long>(ac.size())) best = std::max(best, ac[static_cast<size_t>(l)]);
    return best;
}

}  // namespace

std::vector<double> EstimateTempoPath(const std::vector<float>& strength, double frameSeconds) {
    const std::vector<float> env = Halved(strength);
    const double rate = 1.0 / (2 * frameSeconds);  // frames of env per second
    const double longestLag = 60.0 * rate / kSlowestBpm;
    const auto window = std::min(env.size(), static_cast<size_t>(kWindowSeconds * rate));
    if (window < static_cast<size_t>(2 * longestLag)) return {};
    const auto hop = std::max<size_t>(1, static_cast<size_t>(kHopSeconds * rate));
    const size_t windows = (env.size() - window) / hop + 1;

    std::vector<double> lags, prior;
    for (double bpm = kSlowestBpm; bpm <= kFastestBpm; bpm *= kStateRatio) {
        lags.push_back(60.0 * rate / bpm);
        const double octaves = std::log2(bpm / kPriorBpm) / kPriorOctaves;
        prior.push_back(-0.5 * octaves * octaves);
    }
    const size_t states = lags.size();
    const auto maxLag = std::min(window - 1, static_cast<size_t>(kCombTeeth * longestLag) + 2);

    // Evidence per window and state, then the best path through them.
    std::vector<double> ac(maxLag + 1);
    std::vector<float> centred;
    std::vector<double> comb(states), score(states), next(states);
    std::vector<std::vector<int>> from(windows, std::vector<int>(states, 0));
    std::vector<std::vector<double>> evidence(windows, std::vector<double>(states, 0.0));
    bool any = false;
    for (size_t w = 0; w < windows; ++w) {
        Autocorrelation(env.data() + w * hop, window, ac, centred);
        double best = 0;
        for (size_t s = 0; s < states; ++s) {
            double sum = 0;
            int teeth = 0;
            for (int k = 1; k <= kCombTeeth && k * lags[s] + 1 < static_cast<double>(ac.size()); ++k, ++teeth)
                sum += PeakNear(ac, k * lags[s]);
            comb[s] = teeth > 0 ? std::max(0.0, sum / teeth) : 0.0;
            best = std::max(best, comb[s]);
        }
        any = any || best > 0;
        for (size_t s = 0; s < states; ++s) {
            evidence[w][s] = comb[s];
            const double e = std::log(std::max(kFloor, best > 0 ? comb[s] / best : 0.0)) + prior[s];
            if (w == 0) {
                next[s] = e;
                continue;
            }
            double top = -1e30;
            int link = 0;
            for (size_t p = 0; p < states; ++p) {
                const double v = score[p] - kStepCost * std::fabs(static_cast<double>(p) - static_cast<double>(s));
                if (v > top) {
                    top = v;
                    link = static_cast<int>(p);
                }
            }
            next[s] = top + e;
            from[w][s] = link;
        }
        score.swap(next);
    }
    if (!any) return {};

    std::vector<double> lagOf(windows);
    auto state = static_cast<int>(std::max_element(score.begin(), score.end()) - score.begin());
    for (size_t w = windows; w-- > 0;) {
        // Between the neighbouring states the peak is refined on a parabola (in log tempo).
        const auto s = static_cast<size_t>(state);
        double offset = 0;
        if (s > 0 && s + 1 < states) {
            const double a = evidence[w][s - 1], b = evidence[w][s], c = evidence[w][s + 1];
            const double d = a - 2 * b + c;
            if (d < 0) offset = std::clamp(0.5 * (a - c) / d, -0.5, 0.5);
        }
        lagOf[w] = lags[s] * std::pow(kStateRatio, -offset);
        state = from[w][s];
    }

    // Per frame of the full-rate envelope, between the windows' centres.
    std::vector<double> period(strength.size());
    const double centre0 = 0.5 * static_cast<double>(window);
    for (size_t f = 0; f < period.size(); ++f) {
        const double x = (static_cast<double>(f) / 2 - centre0) / static_cast<double>(hop);
        const double clamped = std::clamp(x, 0.0, static_cast<double>(windows - 1));
        const auto i = static_cast<size_t>(clamped);
        const double t = clamped - static_cast<double>(i);
        const double lag = i + 1 < windows ? (1 - t) * lagOf[i] + t * lagOf[i + 1] : lagOf[i];
        period[f] = 2 * lag;
    }
    return period;
}

}  // namespace Analysis
