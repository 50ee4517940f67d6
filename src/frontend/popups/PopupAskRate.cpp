/*
 * Takes a rating from one to five stars and then swaps the question for a thank-you. Show resets
 * the stars and panels, so a prompt shown again starts as a fresh question; Rate marks the choice
 * and leaves the prompt up until Hide.
 */
#include "frontend/popups/PopupAskRate.h"

#include "frontend/popups/PopupFade.h"
#include "frontend/popups/PopupManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "services/Base.h"

namespace Tonvale {

namespace {
void SetActive(const Engine::Handle<Engine::GameObject>& object, bool active) {
    if (Engine::GameObject* o = object.Get()) o->SetActive(active);
}
}  // namespace

void PopupAskRate::Awake() {
    Engine::Handle<PopupAskRate> self(this);
    for (auto* button : {&closeButton, &laterButton})
        if (Engine::Button* b = button->Get())
            b->onClick.Subscribe([self] {
                if (PopupAskRate* p = self.Get()) p->Hide();
            });
    // k is captured by value, so each button keeps its own rating, 1 to 5, while the array counts
    // from 0.
    for (int k = 1; k <= 5; ++k)
        if (Engine::Button* b = starButtons[k - 1].Get())
            b->onClick.Subscribe([self, k] {
                if (PopupAskRate* p = self.Get()) p->Rate(k);
            });
}

void PopupAskRate::Show() {
    Engine::Handle<PopupAskRate> self(this);
    PopupManager::PushOpened(*this, [self] {
        if (PopupAskRate* p = self.Get()) {
            p->Hide();
        }
    });
    PopupFade::In(gameObject(), canvasGroup, kFadeSeconds);
    for (auto& star : starImages) SetActive(star, false);
    SetActive(askPanel, true);
    SetActive(thanksPanel, false);
}

void PopupAskRate::Rate(int stars) {
    SetActive(starImages[0], true);
    // With 3 stars, i = 2 and 3 switch on indexes 1 and 2, while 4 and 5 switch theirs off.
    for (int i = 2; i <= 5; ++i) SetActive(starImages[i - 1], stars >= i);
    if (stars == 5) Base::RateMe();
    SetActive(askPanel, false);
    SetActive(thanksPanel, true);
}

void PopupAskRate::Hide() {
    PopupManager::PopOpened(*this);
    PopupFade::Out(gameObject(), canvasGroup, kFadeSeconds);
}

}  // namespace Tonvale
