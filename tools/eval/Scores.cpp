/*
 * Scores event times in one forward pass over two ascending lists and thins out near neighbours;
 * FMeasure does not sort, so its inputs must already be ordered.
 */
#include "eval/Scores.h"

#include <algorithm>
#include <cmath>

namespace Eval {

Match FMeasure(const std::vector<double>& truth, const std::vector<double>& detected, double tolerance) {
    Match m;
    if (truth.empty() || detected.empty()) return m;
    size_t matched = 0, j = 0;
    for (double t : truth) {
        while (j < detected.size() && detected[j] < t - tolerance) ++j;
        if (j < detected.size() && std::fabs(detected[j] - t) <= tolerance) {
            ++matched;
            // Uses up the detection, so a second true time cannot claim it too.
            ++j;
        }
    }
    m.precision = static_cast<double>(matched) / static_cast<double>(detected.size());
    m.recall = static_cast<double>(matched) / static_cast<double>(truth.size());
    // Without matches the formula would divide zero by zero.
    m.f = matched == 0 ? 0 : 2 * m.precision * m.recall / (m.precision + m.recall);
    return m;
}

std::vector<double> Merge(std::vector<double> times, double gap) {
    std::sort(times.begin(), times.end());
    std::vector<double> out;
    // The gap counts from the last kept time: with gap 3, times 0, 2, 4 leave 0 and 4.
    for (double t : times)
        if (out.empty() || t - out.back() >= gap) out.push_back(t);
    return out;
}

}  // namespace Eval
