/*
 * OnCreated ties each button to a small function that receives the popup as its argument, and Show
 * refreshes the captions and the policy row at each opening. The switches act in place, the
 * language picker opens on top of this popup, and the tutorial takes its place. Sound and music
 * states are read from PlayerStore each time, so a flip made on another settings screen shows at
 * the next opening.
 */
#include "frontend/settings/PopupSettingMenu.h"

#include <functional>
#include <utility>

#include "frontend/popups/PopupManager.h"
#include "frontend/settings/SoundSwitches.h"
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
    // Wraps a plain function into a handler that finds the popup at the tap and does nothing if it
    // is gone. The functions in the table capture nothing, which is what lets them be stored as
    // plain pointers.
    auto on = [self](void (*action)(PopupSettingMenu&)) {
        return [self, action] {
            if (PopupSettingMenu* popup = self.Get()) action(*popup);
        };
    };
    const std::pair<Engine::Handle<Engine::Button>*, void (*)(PopupSettingMenu&)> wiring[] = {
        {&soundButton,
         [](PopupSettingMenu& p) {
             SoundSwitches::FlipSound();
             p.Relabel();
         }},
        {&musicButton,
         [](PopupSettingMenu& p) {
             SoundSwitches::FlipMusic();
             p.Relabel();
         }},
        {&languageButton,
         [](PopupSettingMenu& p) {
             PopupSelectLanguage* languages = p.languagePopup.Get();
             if (!languages) return;
             languages->Open();
             // Over this popup, so Back closes the picker first; once closed by its own button it
             // no longer shows and Back passes it over.
             Engine::Handle<PopupSelectLanguage> picker(languages);
             // The picker is already open at this point; this call registers it together with the
             // way to close it.
             PopupManager::PushOpened(*languages, [picker] {
                 if (PopupSelectLanguage* l = picker.Get()) l->Close();
             });
         }},
        {&rateButton, [](PopupSettingMenu&) { Base::RateMe(); }},
        {&tutorialButton,
         [](PopupSettingMenu& p) {
             // In this popup's place: opened over it, the queue would hold it until this one closed.
             Engine::Handle<Popup> tutorial = p.tutorialPopup;
             // Checked before hiding, so without a tutorial this popup stays open instead of
             // closing onto nothing.
             if (!tutorial) return;
             p.Hide([tutorial] {
                 if (Popup* t = tutorial.Get()) t->Open();
             });
         }},
        {&policyButton,
         [](PopupSettingMenu&) {
             if (GameResources* resources = GameResources::Instance(); resources && !resources->policyUrl.empty())
                 Base::OpenLink(resources->policyUrl);
         }},
    };
    for (const auto& [button, action] : wiring)
        if (Engine::Button* b = button->Get()) b->onClick.Subscribe(on(action));
}

void PopupSettingMenu::Show(Callback onShown) {
    Popup::Show(std::move(onShown));
    Relabel();
    // Never an empty link: without a policy address the button is not offered.
    GameResources* resources = GameResources::Exists() ? GameResources::Instance() : nullptr;
    // The button's parent object is switched, so whatever shares that parent disappears along with
    // the button.
    if (Engine::Button* policy = policyButton.Get())
        policy->gameObject().transform().parent()->gameObject().SetActive(resources && !resources->policyUrl.empty());
}

void PopupSettingMenu::Relabel() {
    if (Engine::Text* label = soundLabel.Get())
        label->SetText(Localization::Text(SoundSwitches::CaptionRow(PlayerStore::IsSoundOn())));
    if (Engine::Text* label = musicLabel.Get())
        label->SetText(Localization::Text(SoundSwitches::CaptionRow(PlayerStore::IsMusicOn())));
    if (Engine::Text* label = languageLabel.Get()) label->SetText(Localization::Text(kTextLanguage));
}

}  // namespace Tonvale
