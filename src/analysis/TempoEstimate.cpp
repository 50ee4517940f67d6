#include "analysis/TempoEstimate.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Analysis {
namespace {

constexpr double kPriorBpm = 120.0;
constexpr double kPriorOctaves = 1.0;  // standard deviation of the prior, in octaves
// A period half as long is offered when its lag repeats the envelope this well compared with the
// longer one: the beats in between may be as strong as the ones the longer period keeps.
constexpr double kFasterWhen = 0.8;
// A tempo is scored by the envelope's repetition at its first multiples of the period (a comb), so
// a period that also lines up with the bars wins over one that only fits once.
constexpr size_t kCombTeeth = 4;

// Autocorrelation of the mean-removed envelope, each lag divided by the number of its products.
std::vector<double> Autocorrelation(const std::vector<float>& flux, size_t maxLag) {
    double mean = 0;
    for (float f : flux) mean += f;
    mean /= static_cast<double>(flux.size());
    std::vector<float> centred(flux.size());
    for (size_t i = 0; i < flux.size(); ++i) centred[i] = static_cast<float>(flux[i] - mean);
    std::vector<double> ac(maxLag + 1, 0.0);
    for (size_t lag = 1; lag <= maxLag && lag < centred.size(); ++lag) {
        double sum = 0;
        const size_t n = centred.size() - lag;
        for (size_t i = 0; i < n; ++i) sum += centred[i] * centred[i + lag];
        ac[lag] = sum / static_cast<double>(n);
    }
    return ac;
}

// The lag's peak refined between its neighbours (parabola through three points).
double Refine(const std::vector<double>& ac, size_t lag) {
    if (lag < 1 || lag + 1 >= ac.size()) return static_cast<double>(lag);
    const double a = ac[lag - 1], b = ac[lag], c = ac[lag + 1];
    const double denominator = a - 2 * b + c;
    if (denominator >= 0) return static_cast<double>(lag);
    return lag + std::clamp(0.5 * (a - c) / denominator, -0.5, 0.5);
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

TempoChoice EstimateTempo(const OnsetEnvelope& env) {
    TempoChoice choice;
    const double framesPerMinute = 60.0 / env.frameSeconds;
    const auto shortest = static_cast<size_t>(std::floor(framesPerMinute / kFastestBpm));
    const auto longest = static_cast<size_t>(std::ceil(framesPerMinute / kSlowestBpm));
    if (env.Size() < 4 * longest) return choice;
    const std::vector<double> ac = Autocorrelation(env.flux, kCombTeeth * longest + 2);

    size_t best = 0;
    double bestScore = -1e30;
    for (size_t lag = shortest; lag <= longest; ++lag) {
        const double bpm = framesPerMinute / static_cast<double>(lag);
        const double octaves = std::log2(bpm / kPriorBpm) / kPriorOctaves;
        double comb = 0;
        for (size_t k = 1; k <= kCombTeeth; ++k) comb += PeakNear(ac, static_cast<double>(k * lag));
        const double score = comb * std::exp(-0.5 * octaves * octaves);
        if (score > bestScore) {
            bestScore = score;
            best = lag;
        }
    }
    if (best == 0 || ac[best] <= 0) return choice;
    choice.period = Refine(ac, best);
    if (choice.period / 2 >= static_cast<double>(shortest) &&
        PeakNear(ac, choice.period / 2) >= kFasterWhen * PeakNear(ac, choice.period)) {
        const auto half = static_cast<size_t>(std::lround(choice.period / 2));
        size_t top = half;
        for (size_t l = half - 1; l <= half + 1; ++l)
            if (ac[l] > ac[top]) top = l;
        choice.faster = Refine(ac, top);
    }
    return choice;
}

}  // namespace Analysis
