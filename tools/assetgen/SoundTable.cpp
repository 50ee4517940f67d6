/*
 * Turns a sound's name into rendered samples. RenderNamed looks for the name in a table of
 * recipes, mixes the recipe's tones and noises into a mono buffer, adds the echo if it has one and
 * normalises last; the menu track goes to RenderMenuMusic instead. Bell, Blip and Sparkle derive a
 * voice's envelope from a few arguments to keep the table rows short.
 */
#include "SoundTable.h"

#include <vector>

namespace Tonvale::AssetGen {

namespace {

// One effect: its length, its voices, and a small echo for the celebratory ones.
struct EffectRecipe {
    const char* name;
    // The buffer does not wrap, so whatever runs past this length is cut. In StarWin3 the last
    // bell ends at 0.32 + 0.9 + 0.05 = 1.27 s, which leaves 0.18 s of the 1.45 s for its echo.
    double seconds;
    std::vector<Tone> tones;
    std::vector<NoiseBurst> noises;
    double echoDelay = 0;  // s, 0 = dry
};

// Holds for three time constants, when the level is down to about 5 %, so the short release only
// removes a remnant: a decay of 0.22 gives a length of 0.66 s.
Tone Bell(double start, double midi, float amp, double decay, double index, double ratio = 2.0, float pan = 0) {
    Tone t;
    t.start = start;
    t.freq = MidiToHz(midi);
    t.length = decay * 3;
    t.decay = decay;
    t.release = 0.05;
    t.attack = 0.003;
    t.amp = amp;
    t.wave = Wave::Fm;
    t.fmIndex = index;
    t.fmRatio = ratio;
    t.pan = pan;
    return t;
}

// The decay scales with the length, so a blip of any usual length is still at about 0.3 of its
// peak when the release ends it.
Tone Blip(double start, double midi, double length, float amp, Wave wave) {
    Tone t;
    t.start = start;
    t.freq = MidiToHz(midi);
    t.length = length;
    t.decay = length * 0.8;
    t.release = 0.04;
    t.amp = amp;
    t.wave = wave;
    return t;
}

// Overlapping sparkles need different seeds, or they would play the same noise.
NoiseBurst Sparkle(double start, double length, float amp, uint32_t seed) {
    NoiseBurst n;
    n.start = start;
    n.length = length;
    n.amp = amp;
    n.attack = 0.004;
    n.decay = length * 0.35;
    n.lowpass = 14000;
    n.highpass = 6000;
    n.seed = seed;
    return n;
}

std::vector<EffectRecipe> Recipes() {
    Tone clickHigh;
    clickHigh.freq = 1900;
    clickHigh.endFreq = 900;
    clickHigh.length = 0.03;
    clickHigh.decay = 0.012;
    clickHigh.release = 0.01;
    clickHigh.attack = 0.001;
    clickHigh.amp = 0.6f;
    // Copied to keep the attack and release; the fields set below make it lower and longer.
    Tone clickBody = clickHigh;
    clickBody.freq = 640;
    clickBody.endFreq = 520;
    clickBody.length = 0.045;
    clickBody.decay = 0.02;
    clickBody.amp = 0.35f;
    NoiseBurst clickTick;
    clickTick.length = 0.012;
    clickTick.amp = 0.25f;
    clickTick.decay = 0.004;
    clickTick.lowpass = 9000;
    clickTick.highpass = 2000;

    return {
        {"Button_Click", 0.09, {clickHigh, clickBody}, {clickTick}},
        {"Coin_Eat",
         0.45,
         {Blip(0.0, 83, 0.07, 0.35f, Wave::SoftSquare), Blip(0.07, 88, 0.26, 0.35f, Wave::SoftSquare),
          Bell(0.07, 100, 0.12f, 0.08, 0.8)},
         {}},
        {"Gem_Eat",
         0.75,
         {Bell(0.0, 88, 0.35f, 0.12, 1.3, 3.0), Bell(0.06, 92, 0.32f, 0.12, 1.3, 3.0),
          Bell(0.12, 95, 0.34f, 0.18, 1.4, 2.0), Bell(0.12, 107, 0.08f, 0.1, 0.5)},
         {Sparkle(0.1, 0.35, 0.06f, 7)},
         0.07},
        {"StarWin1",
         0.95,
         {Bell(0.0, 84, 0.4f, 0.22, 1.6, 2.0, -0.1f), Bell(0.0, 91, 0.18f, 0.18, 1.0, 2.0, 0.2f),
          Bell(0.0, 72, 0.2f, 0.25, 0.6)},
         {Sparkle(0.02, 0.4, 0.05f, 11)},
         0.09},
        {"StarWin2",
         1.0,
         {Bell(0.0, 88, 0.4f, 0.24, 1.6, 2.0, 0.1f), Bell(0.0, 95, 0.18f, 0.2, 1.0, 2.0, -0.2f),
          Bell(0.0, 76, 0.2f, 0.26, 0.6)},
         {Sparkle(0.02, 0.45, 0.06f, 13)},
         0.09},
        {"StarWin3",
         1.45,
         {Bell(0.0, 91, 0.4f, 0.28, 1.6, 2.0), Bell(0.0, 98, 0.18f, 0.22, 1.0, 2.0, 0.2f),
          Bell(0.0, 79, 0.22f, 0.3, 0.6), Bell(0.16, 96, 0.16f, 0.16, 0.8, 2.0, -0.3f),
          Bell(0.24, 100, 0.16f, 0.16, 0.8, 2.0, 0.3f), Bell(0.32, 103, 0.18f, 0.3, 0.7, 2.0)},
         {Sparkle(0.02, 0.5, 0.06f, 17), Sparkle(0.3, 0.6, 0.05f, 19)},
         0.1},
    };
}

}  // namespace

std::unique_ptr<SoundBuffer> RenderNamed(const std::string& name) {
    if (name == "Menu_Music") return RenderMenuMusic();
    for (const EffectRecipe& recipe : Recipes()) {
        if (name != recipe.name) continue;
        auto out = std::make_unique<SoundBuffer>(1, recipe.seconds, false);
        for (const Tone& tone : recipe.tones) AddTone(*out, tone);
        for (const NoiseBurst& noise : recipe.noises) AddNoise(*out, noise);
        if (recipe.echoDelay > 0) AddEcho(*out, recipe.echoDelay, 0.3f, 0.25f);
        // Runs after the echo, so that the repeats count towards the peak too.
        Finish(*out, 0.89f, 0.003);
        return out;
    }
    return nullptr;
}

}  // namespace Tonvale::AssetGen
