#pragma once
// The how-to-play panel the settings menu opens at any time: fades in, and its close button fades
// it out again. A Popup so it can wait in the popup queue like the others.
#include "frontend/popups/Popup.h"

namespace Engine {
class Button;
class CanvasGroup;
}  // namespace Engine

namespace Tonvale {

class PopupTutorial final : public Popup {
public:
    static constexpr float kFadeSeconds = 0.4f;

    Engine::Handle<Engine::CanvasGroup> canvasGroup;
    Engine::Handle<Engine::Button> closeButton;

    void Show(Callback onShown) override;
    void Hide(Callback onHidden) override;
    using Popup::Hide;
    void Start() override;
};

}  // namespace Tonvale
