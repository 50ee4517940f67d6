#pragma once
// Note onsets: peaks of the onset envelope that stand out from their neighbourhood.
#include <vector>

#include "analysis/OnsetEnvelope.h"

namespace Analysis {

struct Onset {
    double time = 0;     // s
    float strength = 0;  // envelope peak above its local mean, in standard deviations
};

std::vector<Onset> PickOnsets(const OnsetEnvelope& env);

}  // namespace Analysis
