/*
 * Holds the easing curves as plain functions of t and a table that maps the Ease enum to them.
 * Most families define only the in shape, and templates mirror it into the out and in-out shapes.
 * Callers fetch a function pointer once and can then call it without another lookup.
 */
#include "platform/tween/Ease.h"

#include <array>
#include <cassert>
#include <cmath>

namespace Engine {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;             // overshoot of Back: about 10 % past the end
constexpr float kBackInOut = kBack * 1.525f;  // the in-out shape overshoots by the same 10 % per half
// A factor on the sine's argument, not a length of time: with 10t inside the sine, one full wave
// takes 0.3 of the tween.
constexpr float kElasticPeriod = 2.0f * kPi / 3.0f;
constexpr float kElasticInOutPeriod = 2.0f * kPi / 4.5f;

float Linear(float t) { return t; }
float InSine(float t) { return t >= 1.0f ? 1.0f : 1.0f - std::cos(t * kPi * 0.5f); }
float InQuad(float t) { return t * t; }
float InCubic(float t) { return t * t * t; }
float InQuart(float t) { return t * t * t * t; }
float InQuint(float t) { return t * t * t * t * t; }
// The formula gives 2^-10, about 0.001, at t = 0, so the start is pinned to 0.
float InExpo(float t) { return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f); }
// The fmax keeps the root's argument from going negative when t is past 1.
float InCirc(float t) { return 1.0f - std::sqrt(std::fmax(0.0f, 1.0f - t * t)); }
// The end point is pinned: the float constants do not cancel to exactly 1.
float InBack(float t) { return t >= 1.0f ? 1.0f : (kBack + 1.0f) * t * t * t - kBack * t * t; }
float InElastic(float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * kElasticPeriod);
}
float OutBounce(float t) {
    // n is d squared, so each parabola meets 1 at its edges: at t = 1/d the first gives 1, and the
    // second, centred on 1.5/d, gives 0.25 + 0.75 = 1.
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}
float InBounce(float t) { return 1.0f - OutBounce(1.0f - t); }

// Out and in-out shapes are the in shape mirrored; the formulas agree with the usual closed forms.
template <EaseFunction In>
float Out(float t) {
    return 1.0f - In(1.0f - t);
}
template <EaseFunction In>
float InOut(float t) {
    // Each half runs the in shape at double speed and half height: InQuad gives 0.125 at t = 0.25
    // and 0.875 at t = 0.75.
    return t < 0.5f ? In(2.0f * t) * 0.5f : 1.0f - In(2.0f - 2.0f * t) * 0.5f;
}

// Back and Elastic use their own constants in the in-out shape.
float InOutBack(float t) {
    constexpr float c = kBackInOut;
    if (t < 0.5f) return (2.0f * t) * (2.0f * t) * ((c + 1.0f) * 2.0f * t - c) * 0.5f;
    // u runs from -1 to 0 over the second half; both halves give 0.5 at the middle, and u = 0
    // gives 1.
    float u = 2.0f * t - 2.0f;
    return (u * u * ((c + 1.0f) * u + c) + 2.0f) * 0.5f;
}
float InOutElastic(float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    float s = std::sin((20.0f * t - 11.125f) * kElasticInOutPeriod);
    return t < 0.5f ? -(std::pow(2.0f, 20.0f * t - 10.0f) * s) * 0.5f
                    : std::pow(2.0f, -20.0f * t + 10.0f) * s * 0.5f + 1.0f;
}

// Indexed by the enum's value, so the order must match Ease exactly. A missing entry would compile
// and leave a null pointer at the end.
constexpr std::array<EaseFunction, static_cast<size_t>(Ease::Count)> kEases = {
    Linear,        InSine,         Out<InSine>,     InOut<InSine>, InQuad,        Out<InQuad>,    InOut<InQuad>,
    InCubic,       Out<InCubic>,   InOut<InCubic>,  InQuart,       Out<InQuart>,  InOut<InQuart>, InQuint,
    Out<InQuint>,  InOut<InQuint>, InExpo,          Out<InExpo>,   InOut<InExpo>, InCirc,         Out<InCirc>,
    InOut<InCirc>, InBack,         Out<InBack>,     InOutBack,     InElastic,     Out<InElastic>, InOutElastic,
    InBounce,      OutBounce,      InOut<InBounce>,
};

}  // namespace

EaseFunction Easing::Function(Ease ease) {
    auto index = static_cast<size_t>(ease);
    assert(index < kEases.size());
    // With asserts compiled out, an out-of-range value such as Ease::Count falls back to Linear
    // instead of reading past the table.
    return index < kEases.size() ? kEases[index] : Linear;
}

}  // namespace Engine
