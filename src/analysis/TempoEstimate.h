#pragma once
// Tempo over time: the envelope's periodicity in windows of a few seconds (a comb of its
// autocorrelation at the first multiples of each candidate period), followed through the song by
// dynamic programming that lets the tempo drift cheaply and change when the music does. The
// metrical level is chosen later, from the beats each level gives.
#include <vector>

#include "analysis/OnsetEnvelope.h"

namespace Analysis {

inline constexpr double kSlowestBpm = 50.0;
inline constexpr double kFastestBpm = 220.0;

// The beat period (in envelope frames, fractional) at every frame of the envelope; empty when the
// song is too short or has no periodicity at all.
std::vector<double> EstimateTempoPath(const std::vector<float>& strength, double frameSeconds);

}  // namespace Analysis
