#pragma once
// Tempo from the autocorrelation of the onset envelope, weighed by a prior around 120 BPM. The prior
// leans to 120, so a twice faster tempo that the envelope supports as well is offered beside it.
#include "analysis/OnsetEnvelope.h"

namespace Analysis {

inline constexpr double kSlowestBpm = 50.0;
inline constexpr double kFastestBpm = 220.0;

struct TempoChoice {
    double period = 0;  // beat period in frames of the envelope (fractional); 0: no tempo found
    double faster = 0;  // half that period when its lag repeats the envelope about as well, else 0
};

TempoChoice EstimateTempo(const OnsetEnvelope& env);

}  // namespace Analysis
