#pragma once
// The in-game settings popup: the steering sensitivity on a slider, stored as it changes.
#include "frontend/Popup.h"

namespace Engine {
class Slider;
class Text;
}  // namespace Engine

namespace Tonvale {

class PopupSetting final : public Popup {
public:
    Engine::Handle<Engine::Text> sensitivityLabel;
    Engine::Handle<Engine::Slider> sensitivitySlider;
    int sensitivity = 0;

    void Show(Callback onShown) override;
    void OnCreated() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowValue();
};

}  // namespace Tonvale
