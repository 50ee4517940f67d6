/*
 * Loads the stored sensitivity when shown, then writes each slider change straight back to the
 * store and the label, so no confirm step is needed. Enabling the popup brings up the ad banner,
 * and disabling it logs the final value.
 */
#include "frontend/PopupSetting.h"

#include <string>

#include "platform/ads/AdNetwork.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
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
            // The cast drops the fraction: 3.9 is stored and shown as 3.
            popup->sensitivity = static_cast<int>(value);
            popup->ShowValue();
            PlayerStore::SetSensitivity(popup->sensitivity);
        });
}

void PopupSetting::Show(Callback onShown) {
    Popup::Show(std::move(onShown));
    sensitivity = PlayerStore::GetSensitivity();
    // Notifying here would run the change handler and store the value just read.
    if (Engine::Slider* slider = sensitivitySlider.Get()) slider->SetValueWithoutNotify(static_cast<float>(sensitivity));
    ShowValue();
}

void PopupSetting::ShowValue() {
    if (Engine::Text* label = sensitivityLabel.Get()) label->SetText(std::to_string(sensitivity));
}

void PopupSetting::OnEnable() { Engine::AdNetwork::DisplayBanner(); }

void PopupSetting::OnDisable() {
    // Logged once on closing, not per slider step; the value is part of the event name.
    LogEventController::LogEvent("Button_Click_Ingame_Setting_Sensitive_" + std::to_string(PlayerStore::GetSensitivity()),
                                 "");
}

}  // namespace Tonvale
