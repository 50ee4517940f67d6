#pragma once
// Onset strength of a song frame by frame: the spectral flux of log band energies (how much the
// spectrum rises from one frame to the next), the measure the tempo, the beats and the onsets read.
#include <cstddef>
#include <vector>

#include "analysis/MonoAudio.h"

namespace Analysis {

struct OnsetEnvelope {
    double frameSeconds = 0;       // one hop
    double firstSeconds = 0;       // time of frame 0: where a rise in it is heard
    std::vector<float> flux;       // >= 0, divided by its standard deviation
    std::vector<float> lowFlux;    // the bass bands alone (kick drum and bass), likewise divided
    std::vector<float> snareFlux;  // about 1 to 6 kHz (snare drum, claps), likewise divided
    std::vector<float> beatFlux;   // flux with some of lowFlux added: what the beat tracker follows
    std::vector<float> level;      // log energy of the frame, for telling sustained sound from silence

    double Time(double frame) const { return firstSeconds + frame * frameSeconds; }
    double Frame(double seconds) const { return (seconds - firstSeconds) / frameSeconds; }
    size_t Size() const { return flux.size(); }
};

OnsetEnvelope ComputeOnsetEnvelope(const MonoAudio& audio);

}  // namespace Analysis
