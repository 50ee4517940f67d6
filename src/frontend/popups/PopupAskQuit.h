#pragma once
// "Do you really want to quit?": quit, cancel, or rate the app. Fades in and out; the Back key
// hides it while it is up.
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace Engine {
class Button;
class CanvasGroup;
}  // namespace Engine

namespace Tonvale {

class PopupAskQuit final : public Engine::Behaviour {
public:
    Engine::Handle<Engine::CanvasGroup> canvasGroup;
    Engine::Handle<Engine::Button> quitButton;
    Engine::Handle<Engine::Button> cancelButton;
    Engine::Handle<Engine::Button> rateButton;
    static constexpr float kFadeSeconds = 0.4f;

    void Show();
    void Hide();

    void Awake() override;
};

}  // namespace Tonvale
