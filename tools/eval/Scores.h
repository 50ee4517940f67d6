#pragma once
// Detection scores of event times against the true ones.
#include <vector>

namespace Eval {

struct Match {
    double precision = 0, recall = 0, f = 0;
};

// Each true time is matched by at most one detected time within the tolerance (both ascending).
Match FMeasure(const std::vector<double>& truth, const std::vector<double>& detected, double tolerance);

// Times closer than the gap merged into the first: notes struck together count as one onset.
std::vector<double> Merge(std::vector<double> times, double gap);

}  // namespace Eval
