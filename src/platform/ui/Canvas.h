#pragma once
// A screen-space overlay drawn over the 3D scene. Its rectangle is the screen in canvas units: the
// screen scaled from the reference resolution so that the whole reference rectangle stays on screen
// (the expand rule: the smaller of the two axis ratios), or matching its width, its height or a blend.
// On a screen wider than the reference aspect the canvas lays out in a centred column of that
// aspect at full height, clipped to it; elements that fill the screen (backdrops, dimmers) still
// reach the sides. Canvases draw by sortOrder (higher on top); a canvas below another canvas is
// part of that one.
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/ui/UiRect.h"

namespace Engine {

class RectTransform;

class Canvas final : public Behaviour {
public:
    int sortOrder = 0;
    enum class ScaleRule {
        Expand,              // the smaller of width / reference width and height / reference height
        MatchWidthOrHeight,  // matchWidthOrHeight's blend
    };

    bool scaleWithScreenSize = true;          // false: constantScale pixels per canvas unit
    ScaleRule scaleRule = ScaleRule::Expand;  //
    Vector2 referenceResolution{1080, 1920};  // canvas units
    float matchWidthOrHeight = 0.0f;          // 0 match width, 1 match height, between: blend (log scale)
    float constantScale = 1.0f;
    bool portraitColumn = true;  // wider than the reference aspect: lay out in a centred column of it
    bool fitSafeArea = false;    // lay out inside the screen's safe area too (a canvas without its own safe panel)
    bool scaleToSafeArea =
        true;  // with fitSafeArea: scale so the reference layout fits it (false: what is taller scrolls)

    // Screen pixels per canvas unit for the current screen.
    float scaleFactor() const;
    // Screen pixels, origin bottom-left: the part of the screen the canvas lays out in (the column,
    // within the safe area when fitSafeArea).
    Rect columnOnScreen() const;
    RectTransform& rectTransform();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
