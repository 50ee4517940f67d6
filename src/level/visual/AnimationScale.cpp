/*
 * Hands its fields to a single scale tween in Start, so they must be set before then.
 */
#include "level/visual/AnimationScale.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"

namespace Tonvale {

void AnimationScale::Start() {
    Engine::Tween::Scale(transform(), targetScale, duration)
        .SetLoops(loops, loopType)
        .SetEase(ease)
        .SetUpdate(ignoreTimeScale);
}

}  // namespace Tonvale
