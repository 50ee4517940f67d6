#include "platform/ui/Screen.h"

#include "platform/render/Graphics.h"

namespace Engine {

int Screen::width() { return overrideWidth_ > 0 ? overrideWidth_ : Graphics::screenWidth(); }
int Screen::height() { return overrideHeight_ > 0 ? overrideHeight_ : Graphics::screenHeight(); }

Rect Screen::safeArea() {
    if (safeOverride_.width > 0 && safeOverride_.height > 0) return safeOverride_;
    return {0, 0, static_cast<float>(width()), static_cast<float>(height())};
}

void Screen::SetSizeOverride(int w, int h) {
    overrideWidth_ = w;
    overrideHeight_ = h;
}

void Screen::SetSafeAreaOverride(const Rect& r) { safeOverride_ = r; }

void Screen::ClearOverrides() {
    overrideWidth_ = overrideHeight_ = 0;
    safeOverride_ = {};
}

}  // namespace Engine
