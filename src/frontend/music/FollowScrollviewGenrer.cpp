#include "frontend/music/FollowScrollviewGenrer.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace Tonvale {

void FollowScrollviewGenrer::Awake() {
    if (Engine::RectTransform* limit = limitRect.Get()) limit->SetPivot({0.5f, 0.5f});
}

void FollowScrollviewGenrer::Follow(Engine::GameObject& anchor) {
    if (isFollowing) return;
    target = Engine::Handle<Engine::GameObject>(&anchor);
    isFollowing = true;
    followFrame_ = Engine::Time::frameCount();
    measured_ = false;
}

void FollowScrollviewGenrer::Measure(Engine::GameObject& anchor) {
    // The limit, position and offset are read once the list has placed the header and the canvas
    // has been laid out, not while the header is still being made.
    Engine::UiSystem::Layout();
    if (Engine::RectTransform* limit = limitRect.Get()) topLimitY = limit->transform().position().y;
    position = transform().position();
    offset = anchor.transform().position() - position;
    measured_ = true;
}

void FollowScrollviewGenrer::LateUpdate() {
    Engine::GameObject* anchor = target.Get();
    if (!isFollowing || !anchor || Engine::Time::frameCount() <= followFrame_) return;
    if (!measured_) Measure(*anchor);
    const float wanted = std::min(topLimitY, anchor->transform().position().y - offset.y);
    const float now = transform().position().y;
    // The layout owns the element's transform, so the move goes through its anchored position
    // (screen pixels over the canvas scale).
    if (Engine::RectTransform* rect = Engine::RectTransform::Of(gameObject())) {
        const float scale = rect->canvasScale() > 0 ? rect->canvasScale() : 1;
        const Engine::Vector2 at = rect->anchoredPosition();
        rect->SetAnchoredPosition({at.x, at.y + (wanted - now) / scale});
    }
}

}  // namespace Tonvale
