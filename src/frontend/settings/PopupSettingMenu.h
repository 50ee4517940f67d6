#pragma once
// The settings menu popup: sound and music switches, language, rating, how to play and the policy.
#include "frontend/popups/Popup.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine

namespace Tonvale {

class PopupSelectLanguage;

class PopupSettingMenu final : public Popup {
public:
    Engine::Handle<Engine::Button> soundButton;
    Engine::Handle<Engine::Text> soundLabel;
    Engine::Handle<Engine::Button> musicButton;
    Engine::Handle<Engine::Text> musicLabel;
    Engine::Handle<Engine::Button> languageButton;
    Engine::Handle<Engine::Text> languageLabel;
    Engine::Handle<PopupSelectLanguage> languagePopup;
    Engine::Handle<Engine::Button> rateButton;
    Engine::Handle<Engine::Button> tutorialButton;
    Engine::Handle<Popup> tutorialPopup;  // the how-to-play popup, when the scene has one
    Engine::Handle<Engine::Button> policyButton;

    static constexpr int kTextLanguage = 0;

    void Show(Callback onShown) override;
    void OnCreated() override;

private:
    void Relabel();
};

}  // namespace Tonvale
