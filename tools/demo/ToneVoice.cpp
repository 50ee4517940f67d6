/*
 * Plays one note of a patch and adds it to a stem buffer, sample by sample. RenderTone first works
 * out what stays fixed for the note (frames, tuning and pan of the stacked oscillators, envelope
 * factors), then for each sample moves the envelope on, sums the oscillators, filters the sum if
 * the patch asks for it, saturates it and adds it to what is already there. Random start phases
 * and noise come from the note's own seed, so a note sounds the same whatever was rendered before
 * it.
 */
#include "demo/ToneVoice.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "demo/Filters.h"
#include "demo/Rng.h"

namespace Demo {
namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr int kMaxUnison = 7;
constexpr int kControlBlock = 16;  // samples between filter coefficient updates

// Band-limiting correction at a waveform step (polyBLEP); keeps high saws from aliasing.
double Blep(double t, double dt) {
    // t is the phase and dt its step per sample, so only the samples next to the jump are
    // corrected: with dt 0.01, phase 0.005 gives -0.25 and phase 0.995 gives +0.25.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

float Saturate(float x, float drive) {
    if (drive <= 0) return x;
    const float k = 1.0f + drive * 2.0f;
    // Dividing by tanh(k) keeps full scale at 1 while quiet input is lifted: drive 0.6 turns 0.1
    // into about 0.22.
    return std::tanh(x * k) / std::tanh(k);
}

}  // namespace

double MidiToHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

void RenderTone(const Patch& p, const ToneNote& note, StereoBuffer& out) {
    const double sr = kSampleRate;
    const double freq = MidiToHz(note.midi);
    const size_t startFrame = static_cast<size_t>(std::max(0.0, note.start) * sr);
    const size_t gateFrames = static_cast<size_t>(std::max(0.005, note.gate) * sr);
    // Five release times are an upper bound; the loop ends earlier, once the level is below 1e-4.
    const size_t releaseFrames = static_cast<size_t>(std::max(0.005f, p.release) * 5.0 * sr);
    const size_t total = std::min(gateFrames + releaseFrames,
                                  out.Frames() > startFrame ? out.Frames() - startFrame : 0);
    if (total == 0) return;

    Rng rng(note.seed);
    const int voices = std::clamp(p.unison, 1, kMaxUnison);
    std::array<double, kMaxUnison> phase{}, ratio{};
    std::array<float, kMaxUnison> gainL{}, gainR{};
    for (int v = 0; v < voices; ++v) {
        const double pos = voices == 1 ? 0.0 : (2.0 * v / (voices - 1) - 1.0);  // -1..1 across the stack
        ratio[v] = std::pow(2.0, pos * p.detuneCents / 1200.0);
        // Random phases keep a stack from starting as one loud peak; a single oscillator starts at
        // 0 and draws nothing.
        phase[v] = voices == 1 ? 0.0 : rng.Uniform();
        const float pan = std::clamp(note.pan + static_cast<float>(pos) * p.spread, -1.0f, 1.0f);
        const float angle = (pan + 1.0f) * 0.25f * 3.14159265f;
        // The root of the count, because detuned voices add up in power, not in amplitude.
        gainL[v] = std::cos(angle) / std::sqrt(static_cast<float>(voices));
        gainR[v] = std::sin(angle) / std::sqrt(static_cast<float>(voices));
    }
    double subPhase = 0, fmPhase = 0;
    Svf filterL, filterR;
    const bool filtered = p.cutoff < 17000 || p.envCutoff > 0;
    const float vel = std::clamp(note.velocity, 0.0f, 1.0f);
    const float level = vel * (0.35f + 0.65f * vel);  // softer notes are also a little darker below
    const double attackFrames = std::max(1.0, p.attack * sr);
    // The time constant is 0.35 of the decay, so after the patch's decay time about 6% of the way
    // to sustain is left.
    const double decayCoef = std::exp(-1.0 / (std::max(0.01f, p.decay) * sr * 0.35));
    const double releaseCoef = std::exp(-1.0 / (std::max(0.005f, p.release) * sr * 0.35));
    double env = 0;
    double releaseStart = 0;

    for (size_t i = 0; i < total; ++i) {
        const double t = i / sr;
        // Amplitude envelope: linear attack, exponential fall to sustain while held, then release.
        if (i < gateFrames) {
            if (i < attackFrames)
                env = i / attackFrames;
            else
                env = p.sustain + (env - p.sustain) * decayCoef;
            // Remembered on every held sample, so a note let go in mid-attack releases from the
            // level it had reached, without a jump.
            releaseStart = env;
        } else {
            releaseStart *= releaseCoef;
            env = releaseStart;
            if (env < 1e-4) break;
        }
        if ((i % kControlBlock) == 0 && filtered) {
            const float cutoff = p.cutoff + p.keyTrack * static_cast<float>(freq) +
                                 p.envCutoff * vel * static_cast<float>(std::exp(-t / std::max(0.01f, p.filterDecay)));
            filterL.Set(cutoff, p.resonance, static_cast<float>(sr));
            filterR.CopyCoefficients(filterL);
        }
        double vib = 1.0;
        if (p.vibratoCents > 0) {
            const double depth = std::min(1.0, std::max(0.0, (t - p.vibratoDelay) / 0.4));
            vib = std::pow(2.0, depth * p.vibratoCents / 1200.0 * std::sin(kTwoPi * p.vibratoRate * t));
        }
        const double baseInc = freq * vib / sr;

        float left = 0, right = 0;
        for (int v = 0; v < voices; ++v) {
            const double dt = baseInc * ratio[v];
            double& ph = phase[v];
            float s = 0;
            if (p.saw > 0) s += p.saw * static_cast<float>(2.0 * ph - 1.0 - Blep(ph, dt));
            if (p.square > 0) {
                const double pw = p.pulseWidth;
                double sq = ph < pw ? 1.0 : -1.0;
                sq += Blep(ph, dt);
                // Shifts the phase so that the falling edge at pw lands on 0, where Blep expects a
                // step; the sign is opposite to the rising edge.
                sq -= Blep(std::fmod(ph + 1.0 - pw, 1.0), dt);
                s += p.square * static_cast<float>(sq);
            }
            if (p.triangle > 0) s += p.triangle * static_cast<float>(4.0 * std::abs(ph - 0.5) - 1.0);
            if (p.sine > 0 && v == 0) {
                const double index = p.fmIndex * std::exp(-t / std::max(0.01f, p.fmDecay));
                const double mod = p.fmRatio > 0 ? index * std::sin(kTwoPi * fmPhase) : 0.0;
                // Only the first voice carries the sine; the root cancels the division in its
                // gains, so the level does not depend on unison.
                s += p.sine * static_cast<float>(std::sin(kTwoPi * ph + mod)) * std::sqrt(static_cast<float>(voices));
            }
            ph += dt;
            if (ph >= 1.0) ph -= 1.0;
            left += s * gainL[v];
            right += s * gainR[v];
        }
        if (p.fmRatio > 0) {
            fmPhase += baseInc * p.fmRatio;
            if (fmPhase >= 1.0) fmPhase -= 1.0;
        }
        if (p.sub > 0) {
            const float s = p.sub * static_cast<float>(std::sin(kTwoPi * subPhase)) * 0.707f;
            left += s;
            right += s;
            subPhase += baseInc * 0.5;
            if (subPhase >= 1.0) subPhase -= 1.0;
        }
        if (p.noise > 0) {
            const float n = p.noise * rng.Bipolar();
            left += n;
            right += n;
        }
        if (filtered) {
            left = filterL.Process(left).low;
            right = filterR.Process(right).low;
        }
        // Saturation comes before the envelope, so the amount of drive stays the same as the note
        // fades.
        const float a = static_cast<float>(env) * level;
        out.Mix(startFrame + i, Saturate(left, p.drive) * a, Saturate(right, p.drive) * a);
    }
}

}  // namespace Demo
