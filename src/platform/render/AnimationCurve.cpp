/*
 * Evaluates a value over time from sorted keyframes. The factories and the AddKey overloads supply
 * the keys; Evaluate maps a time outside them back into range through Wrap, finds the two keys
 * around it and blends them. That search relies on keys_ being in time order, which the
 * constructor's sort and AddKey's insertion keep.
 */
#include "platform/render/AnimationCurve.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Math.h"

namespace Engine {

// The sort is stable, so keys with equal times stay in the order given; from that time on, the
// later one starts the next segment.
AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Constant(float value) { return AnimationCurve({{0, value, 0, 0}}); }

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Equal times would divide by zero, so they get a flat slope. From (0, 0) to (2, 10) the slope
    // is 5.
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

int AnimationCurve::AddKey(Keyframe key) {
    auto it = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    return static_cast<int>(keys_.insert(it, key) - keys_.begin());
}

// Also overwrites the tangents of the keys on either side. Adding (1, 3) between (0, 0) and (2, 4)
// gives slopes 3, 2 and 1.
int AnimationCurve::AddKey(float time, float value) {
    const int i = AddKey(Keyframe{time, value, 0, 0});
    // Smooth tangents (Catmull-Rom style) for this key and its neighbours.
    for (int k = std::max(0, i - 1); k <= std::min(static_cast<int>(keys_.size()) - 1, i + 1); ++k) {
        const Keyframe& prev = keys_[static_cast<size_t>(std::max(0, k - 1))];
        const Keyframe& next = keys_[static_cast<size_t>(std::min(static_cast<int>(keys_.size()) - 1, k + 1))];
        const float dt = next.time - prev.time;
        const float slope = dt > 0 ? (next.value - prev.value) / dt : 0.0f;
        keys_[static_cast<size_t>(k)].inTangent = keys_[static_cast<size_t>(k)].outTangent = slope;
    }
    return i;
}

namespace {

// Over a range from 1 to 3, time 3.5 becomes 1.5 when looping and 2.5 in ping-pong.
float Wrap(float t, float start, float length, WrapMode mode) {
    if (length <= 0) return start;
    switch (mode) {
        case WrapMode::Loop: return start + Mathf::Repeat(t - start, length);
        case WrapMode::PingPong: return start + Mathf::PingPong(t - start, length);
        case WrapMode::Clamp: break;
    }
    return std::clamp(t, start, start + length);
}

}  // namespace

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    if (keys_.size() == 1) return keys_[0].value;
    const float start = keys_.front().time, end = keys_.back().time;
    // A time exactly on the last key isn't wrapped, so even a looping curve reaches its end value.
    if (time < start)
        time = Wrap(time, start, end - start, preWrapMode);
    else if (time > end)
        time = Wrap(time, start, end - start, postWrapMode);
    auto it = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    if (it == keys_.begin()) return keys_.front().value;
    if (it == keys_.end()) return keys_.back().value;
    const Keyframe& a = *(it - 1);
    const Keyframe& b = *it;
    const float dt = b.time - a.time;
    if (dt <= 0) return b.value;
    // An infinite tangent holds the value (a stepped key).
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
    const float s = (time - a.time) / dt, s2 = s * s, s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    // Tangents are per second while s runs from 0 to 1, hence the factor dt.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace Engine
