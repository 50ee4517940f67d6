/*
 * Fades the panel in and out through its canvas group, with the close button subscribed in Start
 * calling Hide. Show announces the popup and marks it opened before the fade begins, while Hide
 * clears the open state at once but leaves deactivation to the end of the fade. Without a canvas
 * group both finish immediately and still run the caller's callback.
 */
#include "endrun/PopupTutorial.h"

#include "frontend/popups/PopupManager.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"

namespace Tonvale {

void PopupTutorial::Start() {
    Engine::Handle<PopupTutorial> self(this);
    if (Engine::Button* button = closeButton.Get())
        button->onClick.Subscribe([self] {
            if (PopupTutorial* p = self.Get()) p->Hide();
        });
}

void PopupTutorial::Show(Callback onShown) {
    PopupManager::popupShown.Raise(gameObject().name);
    gameObject().SetActive(true);
    // A first activation runs OnCreated, which puts the root away again.
    if (!gameObject().activeSelf()) gameObject().SetActive(true);
    MarkOpened();
    Engine::CanvasGroup* group = canvasGroup.Get();
    if (!group) {
        if (onShown) onShown();
        return;
    }
    // A fade still running from an earlier Hide would pull alpha back towards 0, so it goes first.
    Engine::Tween::Kill(*group);
    group->SetAlpha(0);
    auto fade = Engine::Tween::Fade(*group, 1.0f, kFadeSeconds).SetUpdate(ignoreTimeScale);
    if (onShown) fade.OnComplete(std::move(onShown));
}

void PopupTutorial::Hide(Callback onHidden) {
    isOpen = false;
    PopupManager::PopOpened(*this);
    // The handle lets the completion skip a panel destroyed during the fade.
    Engine::Handle<PopupTutorial> self(this);
    auto done = [self, onHidden = std::move(onHidden)] {
        if (PopupTutorial* p = self.Get()) p->OnHidden();  // deactivates and leaves the queue
        if (onHidden) onHidden();
    };
    Engine::CanvasGroup* group = canvasGroup.Get();
    if (!group) {
        done();
        return;
    }
    Engine::Tween::Kill(*group);
    Engine::Tween::Fade(*group, 0.0f, kFadeSeconds).SetUpdate(ignoreTimeScale).OnComplete(std::move(done));
}

}  // namespace Tonvale
