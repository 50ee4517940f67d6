#include "frontend/kit/ScrollsWhenTall.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiSystem.h"

namespace Tonvale {

ScrollsWhenTall& ScrollsWhenTall::Install(Engine::RectTransform& panel) {
    Engine::GameObject& object = panel.gameObject();
    Engine::ScrollRect& scroll = object.AddComponent<Engine::ScrollRect>();
    scroll.content = &panel;
    if (Engine::Transform* layer = panel.transform().parent())
        scroll.viewport = Engine::RectTransform::Of(layer->gameObject());
    scroll.SetEnabled(false);
    ScrollsWhenTall& follow = object.AddComponent<ScrollsWhenTall>();
    follow.scroll_ = &scroll;
    follow.builtAt_ = panel.anchoredPosition();
    return follow;
}

void ScrollsWhenTall::OnEnable() { Follow(true); }

void ScrollsWhenTall::Update() { Follow(false); }

void ScrollsWhenTall::Follow(bool reset) {
    Engine::ScrollRect* scroll = scroll_.Get();
    Engine::RectTransform* panel = Engine::RectTransform::Of(gameObject());
    Engine::RectTransform* layer = scroll ? scroll->viewport.Get() : nullptr;
    if (!panel || !layer) return;
    const float room = layer->rect().height, height = panel->rect().height;
    const bool tall = height > room + 0.5f;
    if (tall == tall_ && !reset) return;
    tall_ = tall;
    scroll->SetEnabled(tall);
    scroll->StopMovement();
    // Fitting: where it was built. Too tall: its top edge at the top of the room (the panel is
    // centred on its anchor).
    panel->SetAnchoredPosition(tall ? Engine::Vector2{builtAt_.x, (room - height) * 0.5f} : builtAt_);
    Engine::UiSystem::Layout();  // the scroll view's edge check this frame reads the new place
}

}  // namespace Tonvale
