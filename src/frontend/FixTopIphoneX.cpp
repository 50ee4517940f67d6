/*
 * Fits the panel to the safe area, polled each frame, by turning its pixels into anchor fractions:
 * a bottom inset of 120 on a height of 2400 gives a lower anchor of 0.05.
 */
#include "frontend/FixTopIphoneX.h"

#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"

namespace Tonvale {

void FixTopIphoneX::Update() {
    const Engine::Rect area = Engine::Screen::safeArea();
    if (area == lastSafeArea) return;
    lastSafeArea = area;
    Engine::RectTransform* rect = panel.Get();
    const float width = static_cast<float>(Engine::Screen::width());
    const float height = static_cast<float>(Engine::Screen::height());
    if (!rect || width <= 0 || height <= 0) return;
    rect->SetAnchorMin({area.x / width, area.y / height});
    rect->SetAnchorMax({(area.x + area.width) / width, (area.y + area.height) / height});
}

}  // namespace Tonvale
