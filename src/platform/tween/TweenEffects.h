#pragma once
// Internal: the offset curves of punch and shake tweens. Both start and end at an offset of zero.
#include <cstdint>

#include "platform/core/Math.h"

namespace Engine {

class TweenEffects {
public:
    // Scale of the punch vector at progress t: `vibrato` swings under a linearly shrinking envelope;
    // swings against the punch direction are scaled by elasticity (0: never past the start).
    static float Punch(float t, int vibrato, float elasticity);
    // Offset at progress t: `vibrato` jolts, each roughly opposite the one before, turned by up to
    // `randomness` degrees, reached in straight lines. Deterministic for a seed.
    static Vector3 Shake(float t, Vector3 strength, int vibrato, float randomness, bool fadeOut, uint32_t seed);
};

}  // namespace Engine
