/*
 * Wires the quit, cancel and rate buttons once in Awake and fades the dialog in and out through
 * PopupFade. Escape also closes it, tested in LateUpdate.
 */
#include "frontend/PopupAskQuit.h"

#include "frontend/PopupFade.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "platform/ui/Button.h"
#include "services/Base.h"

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
    shownFrame_ = Engine::Time::frameCount();
    PopupFade::In(gameObject(), canvasGroup, kFadeSeconds);
}

void PopupAskQuit::Hide() { PopupFade::Out(gameObject(), canvasGroup, kFadeSeconds); }

// An Escape press that opens the dialog still counts as down in that frame and would close it
// again: shown in frame 100, it listens from frame 101.
void PopupAskQuit::LateUpdate() {
    if (Engine::Time::frameCount() != shownFrame_ && Engine::Input::GetKeyDown(Engine::KeyCode::Escape)) Hide();
}

}  // namespace Tonvale
