#pragma once
// A hint's bubble that names a control: it sits above the control with its arrow's tip on the
// control's top edge, slid sideways as far as needed to stay on screen, and follows the control
// every frame (a panel scaling in, a resized window).
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace Engine {
class RectTransform;
}

namespace Tonvale {

class HintBubble final : public Engine::Behaviour {
public:
    Engine::Handle<Engine::RectTransform> target;  // none: the bubble stays where it was built
    Engine::Handle<Engine::RectTransform> arrow;   // the bubble's child pointing down from its bottom edge
    float margin = 24;                             // canvas units kept clear of the screen's edges
    float arrowInset = 70;  // the arrow keeps this far from the bubble's sides (its rounded corners)

    void LateUpdate() override;
    // Moves the bubble and its arrow to the target now.
    void Place();
};

}  // namespace Tonvale
