#include "analysis/OnsetPicker.h"

#include <algorithm>

namespace Analysis {
namespace {

constexpr double kPeakSeconds = 0.03;  // a peak is the highest within this either side
constexpr double kMeanSeconds = 0.1;   // the neighbourhood its height is measured against
constexpr float kThreshold = 0.6f;     // standard deviations above that mean

}  // namespace

std::vector<Onset> PickOnsets(const OnsetEnvelope& env) {
    const long n = static_cast<long>(env.Size());
    const auto peakFrames = static_cast<long>(kPeakSeconds / env.frameSeconds + 0.5);
    const auto meanFrames = static_cast<long>(kMeanSeconds / env.frameSeconds + 0.5);
    // Running sums give each frame's neighbourhood mean in constant time.
    std::vector<double> prefix(static_cast<size_t>(n) + 1, 0.0);
    for (long i = 0; i < n; ++i)
        prefix[static_cast<size_t>(i) + 1] = prefix[static_cast<size_t>(i)] + env.flux[static_cast<size_t>(i)];
    std::vector<Onset> onsets;
    for (long t = 0; t < n; ++t) {
        const float value = env.flux[static_cast<size_t>(t)];
        const long a = std::max(0L, t - meanFrames), b = std::min(n, t + meanFrames + 1);
        const auto mean = static_cast<float>((prefix[static_cast<size_t>(b)] - prefix[static_cast<size_t>(a)]) /
                                             static_cast<double>(b - a));
        if (value - mean < kThreshold) continue;
        bool highest = true;
        for (long f = std::max(0L, t - peakFrames); f <= std::min(n - 1, t + peakFrames) && highest; ++f)
            highest = env.flux[static_cast<size_t>(f)] < value || (env.flux[static_cast<size_t>(f)] == value && f >= t);
        if (highest) onsets.push_back({env.Time(static_cast<double>(t)), value - mean});
    }
    return onsets;
}

}  // namespace Analysis
