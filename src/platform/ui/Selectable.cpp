/*
 * Tracks whether a control is held and eases its tint and scale to match. Pointer handlers only
 * set a flag; Update moves one press amount towards it and derives both effects from that.
 */
#include "platform/ui/Selectable.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"

namespace Engine {

bool Selectable::IsInteractable() const {
    const RectTransform* rt = RectTransform::Of(gameObject());
    return interactable && (!rt || rt->interactableInHierarchy());
}

Graphic* Selectable::Target() {
    if (Graphic* g = targetGraphic.Get()) return g;
    return gameObject().GetComponent<Graphic>();
}

void Selectable::OnPointerDown(PointerEventData&) { pressed_ = IsInteractable(); }
void Selectable::OnPointerUp(PointerEventData&) { pressed_ = false; }

void Selectable::Awake() {
    RectTransform::Ensure(gameObject());
    baseScale_ = transform().localScale();
}

void Selectable::OnDisable() {
    // Update may not run again while disabled, so the press and scale are reset at once.
    pressed_ = false;
    pressAmount_ = 0;
    transform().SetLocalScale(baseScale_);
}

void Selectable::Update() {
    const float goal = pressed_ ? 1.0f : 0.0f;
    // Exponential easing that does not depend on frame rate; at speed 18 and 1/60 s it covers
    // about 26% of the remaining gap.
    const float step = 1.0f - std::exp(-transitionSpeed * Time::unscaledDeltaTime());
    pressAmount_ += (goal - pressAmount_) * step;
    if (std::fabs(goal - pressAmount_) < 1e-3f) pressAmount_ = goal;
    Color tint = Color::LerpUnclamped(normalTint, pressedTint, pressAmount_);
    // The disabled tint replaces the eased one immediately.
    if (!IsInteractable()) tint = disabledTint;
    if (Graphic* g = Target()) g->SetTint(tint);
    const float s = 1.0f + (pressedScale - 1.0f) * pressAmount_;
    Vector3 scale{baseScale_.x * s, baseScale_.y * s, baseScale_.z};
    if (transform().localScale() != scale) transform().SetLocalScale(scale);
}

}  // namespace Engine
