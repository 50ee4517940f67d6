#include "frontend/kit/FixTopIphoneX.h"

#include <algorithm>

#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"

namespace Tonvale {

void FixTopIphoneX::Update() {
    const Engine::Rect area = Engine::Screen::safeArea();
    // The panel stands in the canvas's portrait column: the safe area is taken as fractions of it.
    const Engine::Rect column = Engine::Screen::PortraitColumn();
    if (area == lastSafeArea && column == lastColumn) return;
    lastSafeArea = area;
    lastColumn = column;
    Engine::RectTransform* rect = panel.Get();
    if (!rect || column.width <= 0 || column.height <= 0) return;
    auto fraction = [](float v, float from, float length) { return std::clamp((v - from) / length, 0.0f, 1.0f); };
    rect->SetAnchorMin({fraction(area.x, column.x, column.width), fraction(area.y, column.y, column.height)});
    rect->SetAnchorMax({fraction(area.x + area.width, column.x, column.width),
                        fraction(area.y + area.height, column.y, column.height)});
}

}  // namespace Tonvale
