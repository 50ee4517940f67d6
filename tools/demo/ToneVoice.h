#pragma once
// Renders one pitched note of a patch straight into a stem (offline: no voice allocation needed).
#include <cstddef>
#include <cstdint>

#include "demo/Patch.h"
#include "demo/StereoBuffer.h"

namespace Demo {

struct ToneNote {
    double start = 0;    // s from the start of the song
    double gate = 0.25;  // s the key is held; the release follows
    int midi = 60;
    float velocity = 1;  // 0..1
    float pan = 0;       // -1 left .. 1 right
    uint64_t seed = 1;   // noise and oscillator start phases
};

void RenderTone(const Patch& patch, const ToneNote& note, StereoBuffer& out);

double MidiToHz(double midi);

}  // namespace Demo
