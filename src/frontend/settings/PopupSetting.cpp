/*
 * OnCreated subscribes the slider and the buttons once, and Show brings the controls in line with
 * the stored settings at each opening. A slider move goes to the sensitivity member, then to its
 * label and to PlayerStore, so there is no separate save step. The sound and music buttons flip
 * the shared switches and then relabel from the store.
 */
#include "frontend/settings/PopupSetting.h"

#include <string>

#include "frontend/settings/SoundSwitches.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "player/Localization.h"
#include "player/PlayerStore.h"
#include "services/LogEventController.h"

namespace Tonvale {

void PopupSetting::OnCreated() {
    Popup::OnCreated();
    Engine::Handle<PopupSetting> self(this);
    if (Engine::Slider* slider = sensitivitySlider.Get())
        slider->onValueChanged.Subscribe([self](float value) {
            PopupSetting* popup = self.Get();
            if (!popup) return;
            // The cast drops the fraction, so 7.9 is shown and stored as 7.
            popup->sensitivity = static_cast<int>(value);
            popup->ShowValue();
            PlayerStore::SetSensitivity(popup->sensitivity);
        });
    struct Wiring {
        const Engine::Handle<Engine::Button>* button;
        void (*action)(PopupSetting&);
    };
    const Wiring wiring[] = {
        {&soundButton,
         [](PopupSetting& p) {
             SoundSwitches::FlipSound();
             p.Relabel();
         }},
        {&musicButton,
         [](PopupSetting& p) {
             SoundSwitches::FlipMusic();
             p.Relabel();
         }},
        {&menuButton,
         [](PopupSetting& p) {
             // The menu opens from Hide's callback, not beside this popup. The handle is copied so
             // that the callback does not depend on this popup, and it is checked again when it
             // runs.
             Engine::Handle<Popup> menu = p.menuPopup;
             p.Hide([menu] {
                 if (Popup* m = menu.Get()) m->Open();
             });
         }},
    };
    for (const Wiring& w : wiring)
        if (Engine::Button* b = w.button->Get())
            b->onClick.Subscribe([self, action = w.action] {
                if (PopupSetting* popup = self.Get()) action(*popup);
            });
}

void PopupSetting::Relabel() {
    if (Engine::Text* label = soundLabel.Get())
        label->SetText(Localization::Text(SoundSwitches::CaptionRow(PlayerStore::IsSoundOn())));
    if (Engine::Text* label = musicLabel.Get())
        label->SetText(Localization::Text(SoundSwitches::CaptionRow(PlayerStore::IsMusicOn())));
}

void PopupSetting::Show(Callback onShown) {
    Popup::Show(std::move(onShown));
    sensitivity = PlayerStore::GetSensitivity();
    // Setting the slider silently keeps the handler above from storing the value that was just
    // loaded.
    if (Engine::Slider* slider = sensitivitySlider.Get())
        slider->SetValueWithoutNotify(static_cast<float>(sensitivity));
    ShowValue();
    Relabel();
}

void PopupSetting::ShowValue() {
    if (Engine::Text* label = sensitivityLabel.Get()) label->SetText(std::to_string(sensitivity));
}

void PopupSetting::OnEnable() { Engine::AdNetwork::DisplayBanner(); }

// Logs the stored sensitivity whenever the popup is disabled, whether or not it was changed.
void PopupSetting::OnDisable() {
    LogEventController::LogEvent(
        "Button_Click_Ingame_Setting_Sensitive_" + std::to_string(PlayerStore::GetSensitivity()), "");
}

}  // namespace Tonvale
