#pragma once
// Fits a panel to the screen's safe area (notches, rounded corners, home bars) within the portrait
// column, checked every frame.
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/ui/UiRect.h"

namespace Engine {
class RectTransform;
}

namespace Tonvale {

class FixTopIphoneX final : public Engine::Behaviour {
public:
    Engine::Handle<Engine::RectTransform> panel;  // its anchors follow the safe area
    Engine::Rect lastSafeArea{};                  // pixels; all 0 until the first frame
    Engine::Rect lastColumn{};                    // pixels: the portrait column it was fitted in

    void Update() override;
};

}  // namespace Tonvale
