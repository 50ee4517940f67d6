#pragma once
// Alpha, interactivity and raycast blocking for a whole subtree. Alpha multiplies down the tree.
#include "platform/core/Component.h"

namespace Engine {

class CanvasGroup final : public Component {
public:
    bool interactable = true;    // false: controls below ignore the pointer and show disabled
    bool blocksRaycasts = true;  // false: nothing below can be hit, the pointer falls through

    float alpha() const { return alpha_; }
    void SetAlpha(float a) { alpha_ = a < 0 ? 0 : (a > 1 ? 1 : a); }

private:
    float alpha_ = 1;
};

}  // namespace Engine
