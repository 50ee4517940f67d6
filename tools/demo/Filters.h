/*
 * Small recursive filters that process one sample per call and keep their state between calls. Set
 * the cutoff first, then feed the samples in order, using one instance per channel.
 */
#pragma once
// Filters shared by the voices and the effects.
#include <algorithm>
#include <cmath>

namespace Demo {

// Trapezoidal state-variable filter: stays stable while the cutoff sweeps every few samples.
struct Svf {
    float ic1 = 0, ic2 = 0;
    float k = 1, a1 = 0, a2 = 0, a3 = 0;

    void Set(float cutoffHz, float q, float sampleRate) {
        // The tangent below grows without bound towards half the sample rate, so the cutoff stops
        // at 0.45 of it.
        const float fc = std::clamp(cutoffHz, 20.0f, sampleRate * 0.45f);
        const float g = std::tan(3.14159265f * fc / sampleRate);
        k = 1.0f / std::max(q, 0.3f);
        a1 = 1.0f / (1.0f + g * (g + k));
        a2 = g * a1;
        a3 = g * a2;
    }
    // Leaves ic1 and ic2 alone, so a running filter can take new settings without losing its
    // signal history.
    void CopyCoefficients(const Svf& other) {
        k = other.k;
        a1 = other.a1;
        a2 = other.a2;
        a3 = other.a3;
    }
    struct Out {
        float low, band, high;
    };
    Out Process(float v0) {
        const float v3 = v0 - ic2;
        const float v1 = a1 * ic1 + a2 * v3;
        const float v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2 * v1 - ic1;
        ic2 = 2 * v2 - ic2;
        return {v2, v1, v0 - k * v1 - v2};
    }
};

struct OnePole {
    float z = 0, a = 1;

    void SetCutoff(float cutoffHz, float sampleRate) { a = 1.0f - std::exp(-6.2831853f * cutoffHz / sampleRate); }
    float Low(float x) { return z += a * (x - z); }
    // Advances the same state as Low, so call only one of the two per sample.
    float High(float x) { return x - Low(x); }
};

}  // namespace Demo
