#pragma once
// Breathes its object's scale toward a target scale and back, endlessly by default.
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenHandle.h"

namespace Tonvale {

class AnimationScale final : public Engine::Behaviour {
public:
    Engine::Vector3 targetScale{1.2f, 1.2f, 1.2f};
    float duration = 1.0f;  // seconds per leg
    int loops = -1;         // -1: endless
    Engine::LoopType loopType = Engine::LoopType::Yoyo;
    Engine::Ease ease = Engine::Ease::Linear;
    bool ignoreTimeScale = true;

    void Start() override;
};

}  // namespace Tonvale
