#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiSystem.h"

namespace Engine {

float Canvas::scaleFactor() const {
    if (!scaleWithScreenSize) return constantScale;
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    if (w <= 0 || h <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    // Blending in log space keeps a screen twice as wide and half as tall at scale 1 for 0.5.
    if (scaleRule == ScaleRule::Expand) {
        // A canvas kept inside the safe area scales to it, so the whole reference layout still fits
        // when a notch and a home bar take height away.
        if (fitSafeArea && scaleToSafeArea) {
            const Rect room = columnOnScreen();
            if (room.width > 0 && room.height > 0) {
                w = room.width;
                h = room.height;
            }
        }
        return std::min(w / referenceResolution.x, h / referenceResolution.y);
    }
    float logW = std::log2(w / referenceResolution.x), logH = std::log2(h / referenceResolution.y);
    return std::exp2(logW + (logH - logW) * Mathf::Clamp01(matchWidthOrHeight));
}

Rect Canvas::columnOnScreen() const {
    const Rect column = Screen::Column(
        portraitColumn && referenceResolution.y > 0 ? referenceResolution.x / referenceResolution.y : 0);
    return fitSafeArea ? Rect::Intersect(column, Screen::safeArea()) : column;
}

RectTransform& Canvas::rectTransform() { return RectTransform::Ensure(gameObject()); }

void Canvas::Awake() { RectTransform::Ensure(gameObject()); }
void Canvas::OnEnable() { UiSystem::Register(*this); }
void Canvas::OnDisable() { UiSystem::Unregister(*this); }

}  // namespace Engine
