/*
 * Wires six buttons through one table, built once in OnCreated, to actions on sound, music,
 * language, rating, the tutorial and the policy page. Sound and music toggle their stored setting
 * first, then bring the sound controller and the labels in line with it. Show refreshes the labels
 * each time, since the store holds the state and the popup keeps no copy.
 */
#include "frontend/PopupSettingMenu.h"

#include <functional>
#include <utility>

#include "platform/device/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "player/GameResources.h"
#include "player/Localization.h"
#include "player/PlayerStore.h"
#include "player/PopupSelectLanguage.h"
#include "player/SoundController.h"
#include "services/Base.h"

namespace Tonvale {

void PopupSettingMenu::OnCreated() {
    Popup::OnCreated();
    Engine::Handle<PopupSettingMenu> self(this);
    // Turns an action into a click handler that looks the popup up at click time, so a click after
    // its destruction does nothing.
    auto on = [self](void (*action)(PopupSettingMenu&)) {
        return [self, action] {
            if (PopupSettingMenu* popup = self.Get()) action(*popup);
        };
    };
    // The lambdas capture nothing, so they convert to plain function pointers and the table can
    // hold them; the popup comes in as an argument. The button pointers are read only in the loop
    // below.
    const std::pair<Engine::Handle<Engine::Button>*, void (*)(PopupSettingMenu&)> wiring[] = {
        {&soundButton,
         [](PopupSettingMenu& p) {
             PlayerStore::SetSoundOn(!PlayerStore::IsSoundOn());
             if (SoundController* sound = SoundController::Instance()) sound->SetEffectsOn(PlayerStore::IsSoundOn());
             p.Relabel();
         }},
        {&musicButton,
         [](PopupSettingMenu& p) {
             PlayerStore::SetMusicOn(!PlayerStore::IsMusicOn());
             p.Relabel();
             if (SoundController* sound = SoundController::Instance()) {
                 // This reads the state just stored: music that was on is now off and fades out.
                 if (PlayerStore::IsMusicOn()) sound->FadeInMusic(true);
                 else sound->FadeOutMusic(true);
             }
         }},
        {&languageButton,
         [](PopupSettingMenu& p) {
             if (PopupSelectLanguage* languages = p.languagePopup.Get()) languages->Open();
         }},
        {&rateButton, [](PopupSettingMenu&) { Base::RateMe(); }},
        {&tutorialButton,
         [](PopupSettingMenu& p) {
             if (Popup* tutorial = p.tutorialPopup.Get()) tutorial->Open();
         }},
        {&policyButton,
         [](PopupSettingMenu&) {
             if (GameResources* resources = GameResources::Instance()) Engine::Device::OpenURL(resources->policyUrl);
         }},
    };
    for (const auto& [button, action] : wiring)
        if (Engine::Button* b = button->Get()) b->onClick.Subscribe(on(action));
}

void PopupSettingMenu::Show(Callback onShown) {
    Popup::Show(std::move(onShown));
    Relabel();
}

void PopupSettingMenu::Relabel() {
    if (Engine::Text* label = soundLabel.Get()) label->SetText(Localization::Text(PlayerStore::IsSoundOn() ? kTextOn : kTextOff));
    if (Engine::Text* label = musicLabel.Get()) label->SetText(Localization::Text(PlayerStore::IsMusicOn() ? kTextOn : kTextOff));
    if (Engine::Text* label = languageLabel.Get()) label->SetText(Localization::Text(kTextLanguage));
}

}  // namespace Tonvale
