#pragma once
// Beat positions by dynamic programming over the onset envelope: the chain of beats that lands on
// the strongest onsets while keeping each gap close to the local tempo's period.
#include <cstddef>
#include <vector>

#include "analysis/OnsetEnvelope.h"

namespace Analysis {

// Beat times in seconds, ascending, following the strength (one of env's envelopes) within the
// frames [from, to), each gap near period[frame] (frames). Runs of beats that land on nothing (a
// quiet lead-in or tail, a pause without beats) are left out.
std::vector<double> TrackBeats(const OnsetEnvelope& env, const std::vector<float>& strength,
                               const std::vector<double>& period, size_t from, size_t to);

// Mean strength of the envelope's peak within a few frames of each time.
double MeanPeak(const OnsetEnvelope& env, const std::vector<float>& strength, const std::vector<double>& times);

// Tempo and first beat of a beat list by a least-squares line through beat number and time, so
// the tempo is not limited to whole frames. Beats the tracker skipped keep their number.
struct BeatGrid {
    double bpm = 0;
    double firstBeat = 0;  // s
};
BeatGrid FitGrid(const std::vector<double>& beats, double periodSeconds);

}  // namespace Analysis
