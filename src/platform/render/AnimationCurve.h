#pragma once
// A curve of keyframes joined by cubic Hermite segments (each key has in and out tangents, in
// value per second). Outside its keys the time wraps: clamp, loop or ping-pong.
#include <vector>

namespace Engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

enum class WrapMode { Clamp, Loop, PingPong };

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    static AnimationCurve Constant(float value);
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    WrapMode preWrapMode = WrapMode::Clamp;
    WrapMode postWrapMode = WrapMode::Clamp;

    // Inserts a key (kept in time order); returns its index.
    int AddKey(Keyframe key);
    int AddKey(float time, float value);  // tangents smoothed from the neighbours
    const std::vector<Keyframe>& keys() const { return keys_; }
    float Evaluate(float time) const;
    float duration() const { return keys_.empty() ? 0.0f : keys_.back().time - keys_.front().time; }

private:
    std::vector<Keyframe> keys_;
};

}  // namespace Engine
