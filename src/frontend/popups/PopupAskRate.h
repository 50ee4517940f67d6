#pragma once
// The five-star rating prompt: five stars rate on the store page, one to four only thank.
#include <array>
#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace Engine {
class Button;
class CanvasGroup;
class GameObject;
}  // namespace Engine

namespace Tonvale {

class PopupAskRate final : public Engine::Behaviour {
public:
    Engine::Handle<Engine::CanvasGroup> canvasGroup;
    Engine::Handle<Engine::Button> closeButton;
    Engine::Handle<Engine::Button> laterButton;
    std::array<Engine::Handle<Engine::Button>, 5> starButtons;     // starButton1 … starButton5
    std::array<Engine::Handle<Engine::GameObject>, 5> starImages;  // starImage1 … starImage5 (filled)
    Engine::Handle<Engine::GameObject> askPanel;
    Engine::Handle<Engine::GameObject> thanksPanel;
    static constexpr float kFadeSeconds = 0.4f;

    void Show();
    void Rate(int stars);
    void Hide();

    void Awake() override;
};

}  // namespace Tonvale
