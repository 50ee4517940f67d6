#pragma once
// What makes a genre: tempo range, swing, scales, form, drum and bass patterns, chord rhythm,
// instruments and mix. One table row per genre; the composer and the synthesiser read only this.
#include <array>
#include <cstdint>
#include <span>

#include "demo/DrumKit.h"
#include "demo/Patch.h"

namespace Demo {

enum class Scale : uint8_t { Major, Minor, Dorian, Mixolydian, HarmonicMinor };
enum class FillStyle : uint8_t { SnareRoll, Toms, DropOut };
enum class Voicing : uint8_t { Triad, Seventh, Power };

// Step patterns are 16 steps per bar, one or two bars long; a pattern is repeated over the section.
// Drums: 'X' accent, 'x' hit, 'g' ghost, anything else rest.
// Bass: 'R' root, 'O' octave, 'F' fifth, 'N' next chord's root, '-' hold, '.' rest.
// Chords: 'x' whole chord, 'a' next arpeggio note, '-' hold, '.' rest.
struct DrumPatterns {
    const char* kick;
    const char* snare;
    const char* clap;
    const char* hat;
    const char* openHat;
};

struct GenreTemplate {
    const char* name;
    float bpmMin, bpmMax;
    float swingMin, swingMax;     // delay of every second 16th, share of a 16th
    std::array<Scale, 3> scales;  // one is drawn per song
    int sectionBars;              // bars of a verse or chorus
    int barsPerChord;
    DrumPatterns verseDrums, chorusDrums;
    const char* bassVerse;
    const char* bassChorus;
    const char* chordVerse;
    const char* chordChorus;
    const char* arpChorus;                                          // "" = no arpeggio layer
    std::array<PatchId, 2> bassPatches, chordPatches, leadPatches;  // one of each is drawn per song
    PatchId padLayer;                                               // sustained pad under the chorus
    bool padInChorus;
    float melodyDensity;  // 0 sparse .. 1 busy
    int melodyOctave;     // MIDI octave of the melody's centre (5 = C5 .. B5)
    FillStyle fill;
    DrumCharacter drums;
    float sidechain;  // 0..1 duck of bass and chords under the kick
    float reverb;     // 0..1 wet level
    float echo;       // 0..1 level of the melody's tempo echo
    bool lofi;        // dusty low-passed master with vinyl crackle
    Voicing voicing;
};

std::span<const GenreTemplate> GenreTemplates();

// Index of the row whose name is given, or -1.
int GenreIndex(const char* name);

}  // namespace Demo
