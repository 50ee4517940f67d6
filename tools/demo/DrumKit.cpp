#include "demo/DrumKit.h"

#include <algorithm>
#include <cmath>

#include "demo/Filters.h"
#include "demo/Rng.h"
#include "demo/StereoBuffer.h"

namespace Demo {
namespace {

constexpr float kTwoPi = 6.2831853f;
constexpr std::array<int, 11> kNotes = {kKick,    kRim,    kSnare, kClap,    kClosedHat, kLowTom,
                                        kOpenHat, kMidTom, kCrash, kHighTom, kShaker};

// One row describes a drum as a pitched body plus a filtered noise (or metal) layer.
struct DrumShape {
    float length;                          // s rendered
    float toneStart, toneEnd, pitchDecay;  // Hz, Hz, s of the body's pitch fall
    float toneDecay, toneLevel;            // s, level of the body
    float noiseDecay, noiseLevel;          // s, level of the noise
    float noiseHighPass, noiseLowPass;     // Hz band of the noise
    float metal;                           // 0..1 share of the six-square metallic source
    int bursts;                            // clap: number of quick re-triggers before the tail
    float click;                           // level of a 2 ms transient
    float drive;
};

std::vector<float> Render(const DrumShape& s, Rng& rng) {
    const int frames = static_cast<int>(s.length * kSampleRate);
    std::vector<float> out(static_cast<size_t>(frames), 0.0f);
    Svf band;
    band.Set(s.noiseLowPass, 0.8f, kSampleRate);
    OnePole highPass;
    highPass.SetCutoff(s.noiseHighPass, kSampleRate);
    // Ratios of the classic drum-machine metal: six detuned squares that never line up.
    constexpr std::array<float, 6> kMetal = {205.3f, 304.4f, 369.6f, 522.7f, 540.0f, 800.0f};
    std::array<float, 6> metalPhase{};
    float phase = 0;
    float peak = 0;
    for (int i = 0; i < frames; ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        const float freq = s.toneEnd + (s.toneStart - s.toneEnd) * std::exp(-t / s.pitchDecay);
        phase += freq / kSampleRate;
        if (phase >= 1) phase -= 1;
        float body = s.toneLevel * std::sin(kTwoPi * phase) * std::exp(-t / s.toneDecay);

        float noiseEnv = std::exp(-t / s.noiseDecay);
        if (s.bursts > 0) {
            const float burstLength = 0.011f;
            const int burst = static_cast<int>(t / burstLength);
            if (burst < s.bursts)
                noiseEnv = std::exp(-(t - burst * burstLength) / 0.004f);
            else
                noiseEnv = std::exp(-(t - s.bursts * burstLength) / s.noiseDecay);
        }
        float source = rng.Bipolar() * (1 - s.metal);
        if (s.metal > 0) {
            float m = 0;
            for (size_t k = 0; k < kMetal.size(); ++k) {
                metalPhase[k] += kMetal[k] * 1.7f / kSampleRate;
                if (metalPhase[k] >= 1) metalPhase[k] -= 1;
                m += metalPhase[k] < 0.5f ? 1.0f : -1.0f;
            }
            source += s.metal * m / 6.0f;
        }
        const float noise = band.Process(highPass.High(source)).band * s.noiseLevel * noiseEnv;
        float click = 0;
        if (t < 0.002f) click = s.click * (1 - t / 0.002f) * rng.Bipolar();
        float v = body + noise + click;
        if (s.drive > 0) v = std::tanh(v * (1 + s.drive * 2)) / std::tanh(1 + s.drive * 2);
        const float fadeOut = std::min(1.0f, (frames - i) / 200.0f);  // no click at the end of a long tail
        out[static_cast<size_t>(i)] = v * fadeOut;
        peak = std::max(peak, std::abs(v));
    }
    if (peak > 0)
        for (float& v : out) v /= peak;
    return out;
}

size_t Slot(int note) {
    const auto it = std::find(kNotes.begin(), kNotes.end(), note);
    return static_cast<size_t>(it - kNotes.begin());
}

}  // namespace

DrumKit::DrumKit(const DrumCharacter& c, uint64_t seed) {
    Rng rng(seed);
    const float b = c.brightness;
    const float kp = c.kickPitch;
    const std::array<DrumShape, 11> shapes = {{
        // length, toneStart, toneEnd, pitchDecay, toneDecay, toneLevel, noiseDecay, noiseLevel, hp, lp, metal, bursts,
        // click, drive
        {c.kickDecay * 3, kp * 3.2f, kp, 0.035f, c.kickDecay, 1.0f, 0.01f, 0.15f, 800, 5000, 0, 0, c.kickClick,
         c.drive},
        {0.12f, 820, 780, 0.05f, 0.025f, 0.6f, 0.03f, 0.7f, 1500, 4000 * b, 0, 0, 0.3f, 0.2f},
        {c.snareDecay * 3.5f, c.snareTone * 1.6f, c.snareTone, 0.02f, 0.06f, 0.65f, c.snareDecay, 1.1f, 900, 5200 * b,
         0, 0, 0.4f, c.drive},
        {0.45f, 0, 0, 1, 1, 0, 0.14f, 1.2f, 700, 1300 * b, 0, 3, 0, 0.3f},
        {c.hatDecay * 5, 0, 0, 1, 1, 0, c.hatDecay, 1.0f, 7000, 9500 * b, 0.6f, 0, 0, 0},
        {0.6f, 190, 95, 0.08f, 0.28f, 1.0f, 0.04f, 0.12f, 300, 2500, 0, 0, 0.2f, 0.3f},
        {0.7f, 0, 0, 1, 1, 0, 0.22f, 1.0f, 6500, 9000 * b, 0.6f, 0, 0, 0},
        {0.5f, 260, 135, 0.07f, 0.24f, 1.0f, 0.04f, 0.12f, 300, 2500, 0, 0, 0.2f, 0.3f},
        {2.2f, 0, 0, 1, 1, 0, 0.7f, 1.0f, 4500, 10000 * b, 0.45f, 0, 0.2f, 0},
        {0.45f, 340, 180, 0.06f, 0.2f, 1.0f, 0.04f, 0.12f, 300, 2500, 0, 0, 0.2f, 0.3f},
        {0.12f, 0, 0, 1, 1, 0, 0.03f, 1.0f, 5000, 8000 * b, 0, 0, 0, 0},
    }};
    for (size_t i = 0; i < shapes.size(); ++i) sounds[i] = Render(shapes[i], rng);
}

const std::vector<float>& DrumKit::Sound(int note) const {
    static const std::vector<float> kSilence;
    const size_t slot = Slot(note);
    return slot < sounds.size() ? sounds[slot] : kSilence;
}

}  // namespace Demo
