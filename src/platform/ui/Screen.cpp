/*
 * Reports screen size, safe area and a centred column from static overrides, falling back to the
 * renderer's size. The values are computed on each call, so a changed override takes effect at the
 * next query.
 */
#include "platform/ui/Screen.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Graphics.h"

namespace Engine {

int Screen::width() { return overrideWidth_ > 0 ? overrideWidth_ : Graphics::screenWidth(); }
int Screen::height() { return overrideHeight_ > 0 ? overrideHeight_ : Graphics::screenHeight(); }

Rect Screen::safeArea() {
    if (safeOverride_.width > 0 && safeOverride_.height > 0) return safeOverride_;
    const float w = static_cast<float>(width()), h = static_cast<float>(height());
    // Each inset stops at half its axis, so the area cannot turn negative: on a width of 100,
    // insets of 80 and 30 become 50 and 30, leaving 20.
    const float left = std::min(insets_[0], w * 0.5f), right = std::min(insets_[2], w * 0.5f);
    const float top = std::min(insets_[1], h * 0.5f), bottom = std::min(insets_[3], h * 0.5f);
    return {left, bottom, w - left - right, h - top - bottom};
}

Rect Screen::Column(float aspect) {
    const float w = static_cast<float>(width()), h = static_cast<float>(height());
    // For 1920×1080 and an aspect of 0.5625, the width 607.5 rounds to 608 and the column starts
    // at 656.
    if (aspect <= 0 || w <= h * aspect) return {0, 0, w, h};
    // Whole pixels, so the column's edges do not shimmer on odd widths.
    const float columnWidth = std::round(h * aspect);
    return {std::floor((w - columnWidth) * 0.5f), 0, columnWidth, h};
}

void Screen::SetSizeOverride(int w, int h) {
    overrideWidth_ = w;
    overrideHeight_ = h;
}

void Screen::SetSafeAreaOverride(const Rect& r) { safeOverride_ = r; }

void Screen::SetSafeInsets(float left, float top, float right, float bottom) {
    insets_[0] = left;
    insets_[1] = top;
    insets_[2] = right;
    insets_[3] = bottom;
}

void Screen::ClearOverrides() {
    overrideWidth_ = overrideHeight_ = 0;
    safeOverride_ = {};
    SetSafeInsets(0, 0, 0, 0);
}

}  // namespace Engine
