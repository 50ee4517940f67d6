#pragma once
// Easing curves: map a tween's linear progress 0..1 to eased progress. The standard families, each
// in three shapes; Back overshoots (1.70158) and Elastic rings, so values may leave 0..1 between the
// end points. Every curve returns exactly 0 at 0 and exactly 1 at 1.
#include <cstdint>

namespace Engine {

enum class Ease : uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
    Count
};

using EaseFunction = float (*)(float t);

class Easing {
public:
    static EaseFunction Function(Ease ease);
    static float Evaluate(Ease ease, float t) { return Function(ease)(t); }
};

}  // namespace Engine
