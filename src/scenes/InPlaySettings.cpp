#include "scenes/InPlaySettings.h"

#include "frontend/PopupSetting.h"
#include "level/TapToStart.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"

namespace Tonvale {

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
