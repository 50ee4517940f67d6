#pragma once
// The sound of one pitched instrument: oscillator mix, filter, envelopes, vibrato, saturation.
// Every pitched part of every genre is one row of the patch table, rendered by ToneVoice.
#include <cstdint>

namespace Demo {

struct Patch {
    float saw = 0, square = 0, triangle = 0, sine = 0, noise = 0;  // oscillator levels
    float pulseWidth = 0.5f;                                       // square duty, 0.05..0.95
    int unison = 1;                                                // stacked oscillators per note
    float detuneCents = 0;                                         // spread of the stack, cents
    float spread = 0;                                              // stereo width of the stack, 0..1
    float sub = 0;                                                 // sine an octave below
    float fmRatio = 0, fmIndex = 0, fmDecay = 1;                   // phase modulation of the sine part; decay in s
    float cutoff = 18000, keyTrack = 0;                            // Hz, plus keyTrack x note frequency
    float envCutoff = 0, filterDecay = 0.3f, resonance = 0.7f;     // Hz at the peak of the filter envelope; s; Q
    float attack = 0.005f, decay = 0.3f, sustain = 0.7f, release = 0.15f;  // s, s, 0..1, s
    float vibratoCents = 0, vibratoRate = 5, vibratoDelay = 0.3f;          // cents, Hz, s
    float drive = 0;                                                       // 0 clean .. 4 heavily saturated
};

enum class PatchId : uint8_t {
    SubBass,
    SawBass,
    ReeseBass,
    PluckBass,
    WarmBass,
    Supersaw,
    WarmPad,
    StringPad,
    Stab,
    EPiano,
    Piano,
    PowerChord,
    SquareLead,
    SawLead,
    Bell,
    Flute,
    Pluck,
    Marimba,
    Organ,
    Count
};

const Patch& PatchOf(PatchId id);

}  // namespace Demo
