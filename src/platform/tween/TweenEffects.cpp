/*
 * Computes punch and shake offsets as pure functions of progress, so a tween can be evaluated at
 * any t in any order. Both return zero at and beyond either end, which brings the target back to
 * its start value. Shake blends between jolts derived from a seed.
 */
#include "platform/tween/TweenEffects.h"

#include <cmath>

namespace Engine {
namespace {

// Two uniform numbers in [-1, 1] for jolt k of a tween, without keeping any state.
void Noise(uint32_t seed, int k, float& a, float& b) {
    // Seed and jolt number fill separate halves, so no two pairs start from the same value.
    uint64_t z = (static_cast<uint64_t>(seed) << 32) ^ static_cast<uint32_t>(k);
    z += 0x9e3779b97f4a7c15ull;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    z ^= z >> 31;
    // The two results use separate groups of 24 bits, each small enough for a float to hold
    // exactly.
    a = static_cast<float>(z & 0xffffff) / static_cast<float>(0x7fffff) - 1.0f;
    b = static_cast<float>((z >> 24) & 0xffffff) / static_cast<float>(0x7fffff) - 1.0f;
}

Vector3 Jolt(int k, int count, Vector3 strength, float randomness, bool fadeOut, uint32_t seed) {
    // Jolts 0 and count are the rests at either end.
    if (k <= 0 || k >= count) return {};
    float a, b;
    Noise(seed, k, a, b);
    float base;
    float unused;
    // Number 0 is never a jolt, so its noise is free to give the whole shake one base direction.
    Noise(seed, 0, base, unused);
    // Each jolt half a turn from the one before, so the shake stays centred on the start.
    float yaw = (base * 180.0f + 180.0f * static_cast<float>(k) + a * randomness) * Mathf::Deg2Rad;
    float pitch = b * randomness * 0.5f * Mathf::Deg2Rad;
    Vector3 direction{std::cos(yaw) * std::cos(pitch), std::sin(yaw) * std::cos(pitch), std::sin(pitch)};
    // With count 11, jolt 1 has amplitude 10/11 and jolt 10 has 1/11.
    float amplitude = fadeOut ? 1.0f - static_cast<float>(k) / static_cast<float>(count) : 1.0f;
    return Vector3::Scale(strength, direction) * amplitude;
}

}  // namespace

float TweenEffects::Punch(float t, int vibrato, float elasticity) {
    if (t <= 0.0f || t >= 1.0f) return 0.0f;
    // Each swing is half a sine wave: with vibrato 10, t = 0.05 gives 0.95 and t = 0.15 gives
    // -0.85 times elasticity.
    float swing = std::sin(Mathf::PI * static_cast<float>(vibrato < 1 ? 1 : vibrato) * t);
    return swing * (1.0f - t) * (swing < 0.0f ? Mathf::Clamp01(elasticity) : 1.0f);
}

Vector3 TweenEffects::Shake(float t, Vector3 strength, int vibrato, float randomness, bool fadeOut, uint32_t seed) {
    if (t <= 0.0f || t >= 1.0f) return {};
    int count = vibrato < 1 ? 2 : vibrato + 1;  // jolts 1..vibrato between the two rests
    float position = t * static_cast<float>(count);
    // With vibrato 10, t = 0.5 gives position 5.5, halfway from jolt 5 to jolt 6.
    int k = static_cast<int>(position);
    float f = position - static_cast<float>(k);
    randomness = Mathf::Clamp(randomness, 0.0f, 180.0f);
    return Vector3::LerpUnclamped(Jolt(k, count, strength, randomness, fadeOut, seed),
                                  Jolt(k + 1, count, strength, randomness, fadeOut, seed), f);
}

}  // namespace Engine
