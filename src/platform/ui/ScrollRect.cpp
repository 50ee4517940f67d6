/*
 * Moves content inside a viewport by drag, wheel, inertia and spring. CalculateOffset is the
 * shared core: it gives the correction that brings a proposed position back in bounds, and each
 * kind of movement applies it in its own way. Drag handlers place the content directly while
 * LateUpdate measures its speed, which carries the motion on after release. LateUpdate also
 * compares position and bounds with the last recorded ones, so moves made from outside raise
 * onValueChanged too.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Time.h"

namespace Engine {

namespace {

// Critically damped spring towards target; velocity carries over between calls.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The floor prevents a division by zero. dt must be positive as well, which LateUpdate ensures
    // by returning early.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float result = target + (change + temp) * e;
    // Do not overshoot.
    if ((target - current > 0) == (result > target)) {
        result = target;
        velocity = (result - target) / dt;
    }
    return result;
}

float& Axis(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

}  // namespace

RectTransform* ScrollRect::View() {
    if (RectTransform* v = viewport.Get()) return v;
    return RectTransform::Of(gameObject());
}

void ScrollRect::Awake() { RectTransform::Ensure(gameObject()); }

Rect ScrollRect::ViewBounds() {
    RectTransform* v = View();
    if (!v) return {};
    Rect r = v->rect();
    // Only the height shrinks; y is the bottom edge, so the inset lowers the top and leaves the
    // bottom in place.
    r.height = std::max(0.0f, r.height - restInsetTop);
    return r;
}

Rect ScrollRect::ContentBounds() {
    RectTransform* c = content.Get();
    if (!c) return {};
    // From the anchored position, not the Transform, so moves made since the layout pass count.
    Vector2 pivotAt = c->anchorReference() + c->anchoredPosition();
    // This rectangle is relative to the content's pivot, so adding the pivot's position gives
    // bounds comparable with ViewBounds.
    const Rect& r = c->rect();
    return {pivotAt.x + r.x, pivotAt.y + r.y, r.width, r.height};
}

// Takes a move not yet made and returns what must be added to it, zero on an axis that is in
// bounds or switched off. With a view of 0 to 400 and content from -600 to 400, a delta of -50
// leaves the top at 350 and returns +50.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) {
    Vector2 offset{};
    if (movementType == MovementType::Unrestricted) return offset;
    Rect b = ContentBounds();
    b.x += delta.x;
    b.y += delta.y;
    const Rect v = ViewBounds();
    if (horizontal) {
        if (b.width <= v.width)
            offset.x = v.xMin() - b.xMin();  // short content rests at the left
        else if (b.xMin() > v.xMin())
            offset.x = v.xMin() - b.xMin();
        else if (b.xMax() < v.xMax())
            offset.x = v.xMax() - b.xMax();
    }
    if (vertical) {
        if (b.height <= v.height)
            offset.y = v.yMax() - b.yMax();  // short content rests at the top
        else if (b.yMax() < v.yMax())
            offset.y = v.yMax() - b.yMax();
        else if (b.yMin() > v.yMin())
            offset.y = v.yMin() - b.yMin();
    }
    return offset;
}

// Turns the distance past an edge into a smaller one that approaches viewSize without reaching it:
// 100 past the edge of a 400 view shows as about 48. The sign is kept.
float ScrollRect::RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize *
           (overStretching < 0 ? -1.0f : 1.0f);
}

// An axis that is switched off keeps its current coordinate, whatever the caller computed.
void ScrollRect::SetContentPosition(Vector2 position) {
    RectTransform* c = content.Get();
    if (!c) return;
    Vector2 current = c->anchoredPosition();
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    if (position != current) c->SetAnchoredPosition(position);
}

Vector2 ScrollRect::normalizedPosition() {
    const Rect b = ContentBounds(), v = ViewBounds();
    Vector2 n{};
    // An axis whose content fits has nothing to scroll and stays 0, which also avoids dividing by
    // zero.
    if (b.width > v.width) n.x = (v.xMin() - b.xMin()) / (b.width - v.width);
    if (b.height > v.height) n.y = (v.yMin() - b.yMin()) / (b.height - v.height);
    return n;
}

void ScrollRect::SetNormalizedPosition(Vector2 n) {
    RectTransform* c = content.Get();
    if (!c) return;
    const Rect b = ContentBounds(), v = ViewBounds();
    Vector2 p = c->anchoredPosition();
    // Shifts by the gap between the wanted and the current edge. For y = 1, a view of 0 to 400 and
    // content 1000 high, the wanted bottom is -600. Nothing is clamped here.
    if (b.width > v.width) p.x += (v.xMin() - n.x * (b.width - v.width)) - b.xMin();
    if (b.height > v.height) p.y += (v.yMin() - n.y * (b.height - v.height)) - b.yMin();
    c->SetAnchoredPosition(p);
    velocity_ = {};
}

// A press stops coasting content at once, even if no drag follows.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = {}; }

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    RectTransform* v = View();
    RectTransform* c = content.Get();
    if (!v || !c || !v->ScreenToLocal(data.position, pointerStart_)) return;
    contentStart_ = c->anchoredPosition();
    dragging_ = true;
    onBeginDrag.Raise(data);
}

void ScrollRect::OnDrag(PointerEventData& data) {
    RectTransform* v = View();
    RectTransform* c = content.Get();
    Vector2 local;
    if (!dragging_ || !v || !c || !v->ScreenToLocal(data.position, local)) return;
    // Measured from the start of the drag, not the last event, so the content stays tied to the
    // pointer and rounding does not build up.
    Vector2 position = contentStart_ + (local - pointerStart_);
    Vector2 offset = CalculateOffset(position - c->anchoredPosition());
    // This puts the content on the edge; an elastic view then gives back the damped part of the
    // overshoot.
    position += offset;
    if (movementType == MovementType::Elastic) {
        const Rect view = ViewBounds();
        if (offset.x != 0) position.x -= RubberDelta(offset.x, view.width);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, view.height);
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& data) {
    if (!dragging_) return;
    dragging_ = false;
    onEndDrag.Raise(data);
}

void ScrollRect::OnScroll(PointerEventData& data) {
    RectTransform* c = content.Get();
    // A wheel move during a drag would be overwritten, since OnDrag works from contentStart_.
    if (!c || dragging_) return;
    // The wheel turned away from the player (or tilted right) shows what lies above (or to the
    // right): the content moves the other way.
    const Vector2 wheel = data.scrollDelta;
    Vector2 move{-wheel.x, -wheel.y};
    // A plain wheel over a sideways list turns it: towards the player moves on to the right.
    if (horizontal && !vertical && std::fabs(wheel.y) > std::fabs(wheel.x)) move.x = wheel.y;
    Vector2 position = c->anchoredPosition() + move * scrollSensitivity;
    if (movementType != MovementType::Unrestricted) position += CalculateOffset(position - c->anchoredPosition());
    velocity_ = {};
    SetContentPosition(position);
}

void ScrollRect::OnDisable() {
    // A drag cut short here does not raise onEndDrag, because OnEndDrag ignores a drag that is no
    // longer active.
    dragging_ = false;
    velocity_ = {};
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (!c) return;
    const float dt = Time::unscaledDeltaTime();
    if (dt <= 0) return;
    Vector2 offset = CalculateOffset({});
    if (!dragging_ && (offset != Vector2{} || velocity_ != Vector2{})) {
        Vector2 position = c->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if (!(axis == 0 ? horizontal : vertical)) {
                Axis(velocity_, axis) = 0;
                continue;
            }
            float& v = Axis(velocity_, axis);
            float& p = Axis(position, axis);
            // Outside the bounds the spring replaces inertia, though it starts with the speed the
            // content already had.
            if (movementType == MovementType::Elastic && Axis(offset, axis) != 0) {
                const float target = p + Axis(offset, axis);
                p = SmoothDamp(p, target, v, elasticity, dt);
                if (std::fabs(v) < 1) v = 0;
                // Settle on the edge instead of creeping towards it for ever.
                if (std::fabs(target - p) < 0.5f && std::fabs(v) < 5) {
                    p = target;
                    v = 0;
                }
            } else if (inertia) {
                // The power of dt makes the slowdown independent of frame rate: at 0.135, a speed
                // of 1000 falls to 135 after one second.
                v *= std::pow(decelerationRate, dt);
                if (std::fabs(v) < 1) v = 0;
                p += v * dt;
            } else {
                v = 0;
            }
        }
        if (movementType == MovementType::Clamped) {
            Vector2 clamp = CalculateOffset(position - c->anchoredPosition());
            position += clamp;
            // Speed is dropped only on the axis that hit an edge, so the other can coast on.
            if (clamp.x != 0) velocity_.x = 0;
            if (clamp.y != 0) velocity_.y = 0;
        }
        SetContentPosition(position);
    }
    if (dragging_ && inertia) {
        // Must run before previousPosition_ is updated below. The blend smooths uneven pointer
        // steps, about a sixth per frame at 60 frames per second, and lets the speed fade when the
        // pointer rests before release.
        Vector2 fresh = (c->anchoredPosition() - previousPosition_) / dt;
        velocity_ = Vector2::LerpUnclamped(velocity_, fresh, std::min(1.0f, dt * 10));
    }
    const Rect bounds = ContentBounds();
    // The first pass only records a baseline. A content resize also counts as a change, since it
    // alters the normalized position.
    if (!hasPrevious_ || c->anchoredPosition() != previousPosition_ || !(bounds == previousContent_)) {
        if (hasPrevious_) onValueChanged.Raise(normalizedPosition());
        previousPosition_ = c->anchoredPosition();
        previousContent_ = bounds;
        hasPrevious_ = true;
    }
}

}  // namespace Engine
