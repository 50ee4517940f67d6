/*
 * Holds the fixed table of instrument sounds and looks rows up by id. Each row starts from the
 * defaults in struct Patch and a small lambda overwrites the fields that make the sound what it
 * is, so a field missing from a row keeps its header default. Rows are matched to PatchId by
 * position alone, so a new sound needs its enum entry and its row at the same place. The table is
 * const; PatchOf hands out references into it, and a caller that wants a variation changes its own
 * copy.
 */
#include "demo/Patch.h"

#include <array>
#include <cstddef>

namespace Demo {
namespace {

// Takes the edit as a callable so that a row can set its fields in any order; designated
// initialisers would have to follow the declaration order.
Patch Make(auto&& edit) {
    Patch p;
    edit(p);
    return p;
}

// Rows in PatchId order.
const std::array<Patch, static_cast<size_t>(PatchId::Count)> kPatches = {
    Make([](Patch& p) {  // SubBass: round sine with a little grit so small speakers hear it
        p.sine = 1;
        p.triangle = 0.25f;
        p.drive = 0.6f;
        p.attack = 0.003f;
        p.decay = 0.6f;
        p.sustain = 0.8f;
        p.release = 0.08f;
        p.cutoff = 2500;
    }),
    Make([](Patch& p) {  // SawBass
        p.saw = 1;
        p.square = 0.3f;
        p.sub = 0.6f;
        // The cutoff adds up from three parts: for A1 at 55 Hz it settles towards 220 + 1 x 55 =
        // 275 Hz, and at full velocity it starts 1600 Hz higher, at 1875 Hz. After 0.14 s the
        // extra has fallen to 1600 / e, about 589 Hz.
        p.cutoff = 220;
        p.keyTrack = 1;
        p.envCutoff = 1600;
        p.filterDecay = 0.14f;
        p.resonance = 1.3f;
        p.attack = 0.002f;
        p.decay = 0.25f;
        p.sustain = 0.65f;
        p.release = 0.05f;
        p.drive = 0.4f;
    }),
    Make([](Patch& p) {  // ReeseBass: detuned saws beating against each other
        p.saw = 1;
        p.unison = 3;
        // The three saws sit at -16, 0 and +16 cents. At 55 Hz that is about 0.5 Hz between
        // neighbours, so the beating is slow; it speeds up with the pitch of the note.
        p.detuneCents = 16;
        p.spread = 0.35f;
        p.sub = 0.7f;
        p.cutoff = 380;
        p.keyTrack = 1;
        p.envCutoff = 500;
        p.filterDecay = 0.7f;
        p.resonance = 1.0f;
        p.attack = 0.005f;
        p.sustain = 0.9f;
        p.release = 0.1f;
        p.drive = 0.8f;
    }),
    Make([](Patch& p) {  // PluckBass
        p.square = 0.6f;
        p.saw = 0.4f;
        p.sub = 0.5f;
        p.cutoff = 180;
        p.keyTrack = 1;
        p.envCutoff = 2400;
        p.filterDecay = 0.09f;
        p.attack = 0.002f;
        p.decay = 0.28f;
        p.sustain = 0.35f;
        p.release = 0.05f;
    }),
    Make([](Patch& p) {  // WarmBass: upright-ish, soft attack
        p.triangle = 1;
        p.sine = 0.6f;
        p.cutoff = 700;
        p.keyTrack = 1;
        p.envCutoff = 500;
        p.filterDecay = 0.2f;
        p.attack = 0.006f;
        p.decay = 0.9f;
        p.sustain = 0.45f;
        p.release = 0.12f;
        p.drive = 0.3f;
    }),
    Make([](Patch& p) {  // Supersaw
        p.saw = 1;
        // Seven is also kMaxUnison in ToneVoice.cpp; a larger number would be clamped there. The
        // voices lie 8 cents apart, from -24 to +24.
        p.unison = 7;
        p.detuneCents = 24;
        p.spread = 1;
        p.cutoff = 2600;
        p.keyTrack = 0.5f;
        p.envCutoff = 2500;
        p.filterDecay = 0.5f;
        p.attack = 0.012f;
        p.decay = 0.4f;
        p.sustain = 0.8f;
        p.release = 0.35f;
    }),
    Make([](Patch& p) {  // WarmPad
        p.saw = 0.6f;
        p.triangle = 0.6f;
        p.unison = 4;
        p.detuneCents = 11;
        p.spread = 0.9f;
        p.cutoff = 900;
        p.keyTrack = 0.3f;
        p.envCutoff = 500;
        p.filterDecay = 1.8f;
        p.attack = 0.45f;
        p.decay = 1.0f;
        p.sustain = 0.85f;
        p.release = 0.9f;
        p.vibratoCents = 4;
        p.vibratoRate = 0.4f;
        // The header default would hold the vibrato back for 0.3 s; zero lets it start fading in
        // with the note. At 0.4 Hz one swing takes 2.5 s.
        p.vibratoDelay = 0;
    }),
    Make([](Patch& p) {  // StringPad
        p.saw = 1;
        p.unison = 5;
        p.detuneCents = 9;
        p.spread = 0.8f;
        // With envCutoff left at 0 the filter does not move during a note: A4 gets 1800 + 0.5 x
        // 440 = 2020 Hz throughout.
        p.cutoff = 1800;
        p.keyTrack = 0.5f;
        p.attack = 0.3f;
        p.decay = 0.6f;
        p.sustain = 0.9f;
        p.release = 0.7f;
        p.vibratoCents = 7;
        p.vibratoRate = 5.2f;
        p.vibratoDelay = 0.3f;
    }),
    Make([](Patch& p) {  // Stab
        p.saw = 0.8f;
        p.square = 0.5f;
        p.unison = 3;
        p.detuneCents = 10;
        p.spread = 0.6f;
        p.cutoff = 700;
        p.keyTrack = 0.5f;
        p.envCutoff = 3800;
        p.filterDecay = 0.12f;
        p.resonance = 1.2f;
        p.attack = 0.002f;
        p.decay = 0.2f;
        p.sustain = 0.15f;
        p.release = 0.1f;
    }),
    Make([](Patch& p) {  // EPiano: sine carrier, ratio-1 modulator whose index fades like a tine
        p.sine = 1;
        p.triangle = 0.1f;
        p.fmRatio = 1;
        // Cutoff and envCutoff keep their defaults, so RenderTone leaves the filter out and the
        // fading index alone dulls the tone: 1.6 at the start, about 0.59 after 0.45 s.
        p.fmIndex = 1.6f;
        p.fmDecay = 0.45f;
        p.attack = 0.002f;
        p.decay = 1.8f;
        p.sustain = 0.12f;
        p.release = 0.35f;
        p.vibratoCents = 3;
        p.vibratoRate = 4.5f;
        p.vibratoDelay = 0;
        p.drive = 0.2f;
    }),
    Make([](Patch& p) {  // Piano
        p.sine = 0.5f;
        p.fmRatio = 2;
        p.fmIndex = 0.9f;
        p.fmDecay = 0.6f;
        p.saw = 0.25f;
        p.triangle = 0.45f;
        p.cutoff = 1500;
        p.keyTrack = 1.5f;
        p.envCutoff = 3200;
        p.filterDecay = 0.35f;
        p.attack = 0.002f;
        p.decay = 1.6f;
        p.sustain = 0.06f;
        p.release = 0.3f;
        p.unison = 2;
        p.detuneCents = 3;
        p.spread = 0.4f;
    }),
    Make([](Patch& p) {  // PowerChord: saturated stack, reads as an overdriven guitar
        p.saw = 1;
        p.square = 0.5f;
        p.unison = 2;
        p.detuneCents = 9;
        p.spread = 0.7f;
        p.cutoff = 2000;
        p.envCutoff = 1800;
        p.filterDecay = 0.2f;
        p.resonance = 1.0f;
        p.attack = 0.003f;
        p.decay = 0.5f;
        p.sustain = 0.7f;
        p.release = 0.07f;
        p.drive = 3.2f;
    }),
    Make([](Patch& p) {  // SquareLead
        p.square = 1;
        p.pulseWidth = 0.35f;
        p.saw = 0.2f;
        p.cutoff = 2600;
        p.keyTrack = 1;
        p.envCutoff = 2200;
        p.filterDecay = 0.2f;
        p.attack = 0.006f;
        p.decay = 0.25f;
        p.sustain = 0.75f;
        p.release = 0.12f;
        p.vibratoCents = 16;
        p.vibratoRate = 5.5f;
        p.vibratoDelay = 0.25f;
    }),
    Make([](Patch& p) {  // SawLead
        p.saw = 1;
        p.unison = 2;
        p.detuneCents = 7;
        p.spread = 0.3f;
        p.cutoff = 2200;
        p.keyTrack = 1;
        p.envCutoff = 2800;
        p.filterDecay = 0.25f;
        p.resonance = 1.1f;
        p.attack = 0.006f;
        p.sustain = 0.8f;
        p.release = 0.15f;
        p.vibratoCents = 14;
        p.vibratoRate = 5.8f;
        p.drive = 0.6f;
    }),
    Make([](Patch& p) {  // Bell
        p.sine = 1;
        // A ratio that is not a whole number puts the sidebands off the harmonic series, hence the
        // metallic ring.
        p.fmRatio = 3.5f;
        p.fmIndex = 2.6f;
        p.fmDecay = 0.3f;
        p.attack = 0.001f;
        p.decay = 1.3f;
        p.sustain = 0;
        p.release = 0.7f;
    }),
    Make([](Patch& p) {  // Flute: breathy sine, slow vibrato
        p.sine = 0.8f;
        p.triangle = 0.4f;
        p.noise = 0.04f;
        p.cutoff = 3200;
        p.keyTrack = 0.5f;
        p.attack = 0.06f;
        p.decay = 0.3f;
        p.sustain = 0.85f;
        p.release = 0.18f;
        p.vibratoCents = 20;
        p.vibratoRate = 5;
        p.vibratoDelay = 0.2f;
    }),
    Make([](Patch& p) {  // Pluck
        p.saw = 0.7f;
        p.square = 0.4f;
        p.unison = 2;
        p.detuneCents = 6;
        p.spread = 0.5f;
        p.cutoff = 500;
        p.keyTrack = 1;
        p.envCutoff = 5000;
        p.filterDecay = 0.08f;
        p.attack = 0.001f;
        p.decay = 0.4f;
        p.sustain = 0;
        p.release = 0.2f;
    }),
    Make([](Patch& p) {  // Marimba
        p.sine = 1;
        p.fmRatio = 4;
        p.fmIndex = 1.4f;
        p.fmDecay = 0.05f;
        p.attack = 0.001f;
        p.decay = 0.5f;
        p.sustain = 0;
        p.release = 0.12f;
    }),
    Make([](Patch& p) {  // Organ: drawbar-like harmonic stack with a fast rotary wobble
        p.sine = 0.6f;
        p.square = 0.15f;
        p.sub = 0.5f;
        p.fmRatio = 2;
        p.fmIndex = 0.5f;
        // The modulation decay has no off switch, so a long time stands in for one: after 2 s the
        // index is still about 0.47 of the initial 0.5.
        p.fmDecay = 30;
        p.attack = 0.006f;
        p.decay = 0.1f;
        p.sustain = 0.9f;
        p.release = 0.06f;
        p.vibratoCents = 6;
        p.vibratoRate = 6.5f;
        p.vibratoDelay = 0;
    }),
};

}  // namespace

// There is no range check: PatchId::Count or a larger value cast to PatchId would read past the
// table. The reference stays valid until the program ends.
const Patch& PatchOf(PatchId id) { return kPatches[static_cast<size_t>(id)]; }

}  // namespace Demo
