#pragma once
// The in-game settings popup: the steering sensitivity on a slider, stored as it changes, the sound
// and music switches, and the way to the settings menu popup (language, how to play, rating).
#include "frontend/popups/Popup.h"

namespace Engine {
class Button;
class Slider;
class Text;
}  // namespace Engine

namespace Tonvale {

class PopupSetting final : public Popup {
public:
    Engine::Handle<Engine::Text> sensitivityLabel;
    Engine::Handle<Engine::Slider> sensitivitySlider;
    int sensitivity = 0;
    Engine::Handle<Engine::Button> soundButton, musicButton, menuButton;
    Engine::Handle<Engine::Text> soundLabel, musicLabel;
    Engine::Handle<Popup> menuPopup;  // PopupSettingMenu, opened by menuButton in place of this one

    void Show(Callback onShown) override;
    void OnCreated() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowValue();
    void Relabel();
};

}  // namespace Tonvale
