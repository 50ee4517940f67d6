#pragma once
// The drum sounds of one song, synthesised once as mono one-shots (noise + envelopes, a sine
// kick with a falling pitch, metallic hats) and then mixed at every hit.
#include <array>
#include <cstdint>
#include <vector>

namespace Demo {

// General MIDI drum numbers: they are also the Note of drum beats in the beat map.
enum DrumNote : int {
    kKick = 36,
    kRim = 37,
    kSnare = 38,
    kClap = 39,
    kClosedHat = 42,
    kLowTom = 45,
    kOpenHat = 46,
    kMidTom = 47,
    kCrash = 49,
    kHighTom = 50,
    kShaker = 70
};

struct DrumCharacter {
    float kickPitch = 50;      // Hz the kick settles on
    float kickDecay = 0.35f;   // s
    float kickClick = 0.5f;    // 0..1 beater transient
    float snareTone = 190;     // Hz of the snare body
    float snareDecay = 0.18f;  // s of the wires
    float hatDecay = 0.045f;   // s of the closed hat
    float brightness = 1;      // 0.5 dark .. 1.5 bright
    float drive = 0.3f;        // saturation of kick and snare
};

class DrumKit {
public:
    DrumKit(const DrumCharacter& character, uint64_t seed);

    // The one-shot for a drum note; an unknown note gives an empty sound.
    const std::vector<float>& Sound(int note) const;

private:
    std::array<std::vector<float>, 11> sounds;
};

}  // namespace Demo
