#include "scenes/InPlaySettings.h"

#include "frontend/settings/PopupSetting.h"
#include "level/TapToStart.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace Tonvale {

namespace {
constexpr int kLayerOrder = 500;  // over the tap-to-start overlay
}  // namespace

void InPlaySettings::OnEnable() {
    Engine::Handle<InPlaySettings> self(this);
    token_ = TapToStart::settingsRequested.Subscribe([self] {
        if (InPlaySettings* settings = self.Get()) settings->Open();
    });
}

void InPlaySettings::Start() {
    Engine::Handle<InPlaySettings> self(this);
    if (TapToStart* tap = tapToStart.Get())
        tap->blocked = [self] {
            const InPlaySettings* settings = self.Get();
            return settings && settings->AnyPopupUp();
        };
}

void InPlaySettings::OnDisable() {
    TapToStart::settingsRequested.Unsubscribe(token_);
    token_ = 0;
}

void InPlaySettings::Open() {
    // The popups are canvases of their own, laid out and drawn only inside a canvas: this object
    // becomes the layer that holds them.
    if (!gameObject().GetComponent<Engine::Canvas>()) {
        Engine::RectTransform::Ensure(gameObject()).Stretch();
        Engine::Canvas& layer = gameObject().AddComponent<Engine::Canvas>();
        layer.sortOrder = kLayerOrder;
        layer.fitSafeArea = true;  // the popups keep their buttons clear of a notch and a home bar
    }
    if (!popup)
        if (Engine::GameObject* made = Engine::Resources::Instantiate("Prefabs/PopupSetting", &transform()))
            popup = made->GetComponent<PopupSetting>();
    if (PopupSetting* p = popup.Get()) p->Open();
}

bool InPlaySettings::AnyPopupUp() const {
    for (const Engine::Transform* child : transform().children())
        if (child->gameObject().activeSelf()) return true;
    return false;
}

}  // namespace Tonvale
