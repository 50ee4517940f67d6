#pragma once
// Beat positions by dynamic programming over the onset envelope: the chain of beats that lands on
// the strongest onsets while keeping each gap close to the tempo's period.
#include <vector>

#include "analysis/OnsetEnvelope.h"

namespace Analysis {

// Beat times in seconds, ascending, following the strength (one of env's envelopes); the quiet
// lead-in and tail carry none.
std::vector<double> TrackBeats(const OnsetEnvelope& env, const std::vector<float>& strength, double periodFrames);

// Tempo and first beat of a beat list by a least-squares line through beat number and time, so
// the tempo is not limited to whole frames. Beats the tracker skipped keep their number.
struct BeatGrid {
    double bpm = 0;
    double firstBeat = 0;  // s
};
BeatGrid FitGrid(const std::vector<double>& beats, double periodSeconds);

}  // namespace Analysis
