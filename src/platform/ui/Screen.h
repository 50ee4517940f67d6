#pragma once
// Screen size and safe area as the UI sees them. The renderer knows the drawable size; tests and
// desktop runs override it (SDL reports no safe area on desktop).
#include "platform/ui/UiRect.h"

namespace Engine {

class Screen {
public:
    static int width();
    static int height();
    // Pixels, origin bottom-left; the whole screen unless a notch or home bar is declared.
    static Rect safeArea();
    // Pixels, origin bottom-left: the centred column of this aspect (width / height) at full height
    // on a screen wider than it, the whole screen otherwise (and for an aspect of 0).
    static Rect Column(float aspect);
    // The portrait column of the 1080×1920 reference layout, where menus, popups and the HUD stand.
    static Rect PortraitColumn() { return Column(1080.0f / 1920.0f); }

    static void SetSizeOverride(int w, int h);       // 0, 0 returns to the renderer's size
    static void SetSafeAreaOverride(const Rect& r);  // a zero-sized rect returns to the full screen
    // A simulated notch and home bar: the safe area is the screen less these insets (pixels),
    // whatever size the screen takes later. All zero: none.
    static void SetSafeInsets(float left, float top, float right, float bottom);
    static void ClearOverrides();

private:
    static inline int overrideWidth_ = 0;
    static inline int overrideHeight_ = 0;
    static inline Rect safeOverride_{};
    static inline float insets_[4] = {0, 0, 0, 0};  // left, top, right, bottom
};

}  // namespace Engine
