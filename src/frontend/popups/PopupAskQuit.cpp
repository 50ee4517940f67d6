/*
 * Asks whether to quit and answers through buttons wired in Awake: quit ends the app, cancel hides
 * the question, rate calls Base::RateMe and leaves it up. Show and Hide bypass the popup queue and
 * use only the Back stack and the shared fade.
 */
#include "frontend/popups/PopupAskQuit.h"

#include "frontend/popups/PopupFade.h"
#include "frontend/popups/PopupManager.h"
#include "platform/core/GameObject.h"
#include "platform/device/Device.h"
#include "platform/ui/Button.h"
#include "services/Base.h"
#include "services/Logger.h"

namespace Tonvale {

void PopupAskQuit::Awake() {
    Engine::Handle<PopupAskQuit> self(this);
    if (Engine::Button* b = quitButton.Get()) b->onClick.Subscribe([] { Engine::Device::Quit(); });
    if (Engine::Button* b = cancelButton.Get())
        b->onClick.Subscribe([self] {
            if (PopupAskQuit* p = self.Get()) p->Hide();
        });
    if (Engine::Button* b = rateButton.Get()) b->onClick.Subscribe([] { Base::RateMe(); });
}

void PopupAskQuit::Show() {
    Engine::Handle<PopupAskQuit> self(this);
    PopupManager::PushOpened(*this, [self] {
        if (PopupAskQuit* p = self.Get()) {
            Logger::LogEvent("Hide Quit");
            p->Hide();
        }
    });
    PopupFade::In(gameObject(), canvasGroup, kFadeSeconds);
}

void PopupAskQuit::Hide() {
    // Leaves the stack before the fade starts, so Back during the fade goes to whatever lies
    // beneath.
    PopupManager::PopOpened(*this);
    PopupFade::Out(gameObject(), canvasGroup, kFadeSeconds);
}

}  // namespace Tonvale
