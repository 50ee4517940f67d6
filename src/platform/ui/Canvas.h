#pragma once
// A screen-space overlay drawn over the 3D scene. Its rectangle is the screen in canvas units:
// the screen scaled from the reference resolution, matching its width, its height or a blend.
// Canvases draw by sortOrder (higher on top); a canvas below another canvas is part of that one.
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace Engine {

class RectTransform;

class Canvas final : public Behaviour {
public:
    int sortOrder = 0;
    bool scaleWithScreenSize = true;          // false: constantScale pixels per canvas unit
    Vector2 referenceResolution{1080, 1920};  // canvas units
    float matchWidthOrHeight = 0.0f;          // 0 match width, 1 match height, between: blend (log scale)
    float constantScale = 1.0f;

    // Screen pixels per canvas unit for the current screen.
    float scaleFactor() const;
    RectTransform& rectTransform();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
