/*
 * Maps pointer positions to a value within a range and shows that value through the anchors of the
 * fill and handle. Input and setters meet in Clean and ShowValue, so limits and visuals follow the
 * same path.
 */
#include "platform/ui/Slider.h"

#include <cmath>

namespace Engine {

float Slider::Clean(float v) const {
    // Sorting the ends lets minValue exceed maxValue.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = Mathf::Clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValueWithoutNotify(float v) {
    value_ = Clean(v);
    ShowValue();
}

void Slider::SetValue(float v) {
    float cleaned = Clean(v);
    // An unchanged value still refreshes the visuals but raises no event.
    if (cleaned == value_) return ShowValue();
    value_ = cleaned;
    ShowValue();
    onValueChanged.Raise(value_);
}

float Slider::normalizedValue() const {
    return maxValue == minValue ? 0 : Mathf::InverseLerp(minValue, maxValue, value_);
}

void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (IsInteractable()) FollowPointer(data);
}

void Slider::OnInitializePotentialDrag(PointerEventData&) {}

void Slider::OnDrag(PointerEventData& data) {
    if (IsInteractable()) FollowPointer(data);
}

void Slider::OnEnable() { ShowValue(); }

void Slider::FollowPointer(const PointerEventData& data) {
    RectTransform* area = nullptr;
    // The handle is anchored within its parent, so the pointer must be measured in that same
    // rectangle.
    if (RectTransform* h = handleRect.Get()) area = h->parent();
    if (!area) area = RectTransform::Of(gameObject());
    Vector2 local;
    if (!area || !area->ScreenToLocal(data.position, local)) return;
    const Rect& r = area->rect();
    // With r.x = -100 and a width of 200, a local x of 50 gives 0.75. An area without size gives
    // 0.
    float t = direction == Direction::LeftToRight ? (r.width > 0 ? (local.x - r.x) / r.width : 0)
                                                  : (r.height > 0 ? (local.y - r.y) / r.height : 0);
    SetNormalizedValue(Mathf::Clamp01(t));
}

void Slider::ShowValue() {
    const float t = normalizedValue();
    const bool horizontal = direction == Direction::LeftToRight;
    if (RectTransform* fill = fillRect.Get()) {
        fill->SetAnchorMin({0, 0});
        fill->SetAnchorMax(horizontal ? Vector2{t, 1} : Vector2{1, t});
    }
    if (RectTransform* handle = handleRect.Get()) {
        Vector2 at = horizontal ? Vector2{t, 0.5f} : Vector2{0.5f, t};
        handle->SetAnchors(at, at);
        // Clearing the offset puts the handle's pivot exactly on its anchor.
        handle->SetAnchoredPosition({});
    }
}

}  // namespace Engine
