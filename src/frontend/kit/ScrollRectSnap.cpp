/*
 * Settles a scroll view on whole pages. Start and the end of a drag each pick a target through
 * FindSnapTarget, which also raises PageChanged, and Update then covers a share of the remaining
 * way each frame. While isDragging is set Update leaves the position to the finger.
 */
#include "frontend/kit/ScrollRectSnap.h"

#include <cmath>

#include "platform/core/Time.h"

namespace Tonvale {

namespace {
// Closer than this the position lands on the target, so the view comes to rest instead of
// creeping towards the page for ever.
constexpr float kRestDistance = 1e-4f;
}  // namespace

// With 3 pages the switches lie at 1/4 and 3/4, so 0.25 already gives page 1 and 0.75 page 2.
// Positions beyond either end stay on the first or last page.
int ScrollRectSnap::PageAt(float position, int pages) {
    if (pages <= 1) return 0;
    int page = 0;
    for (int i = 1; i < pages; ++i)
        if (position >= static_cast<float>(2 * i - 1) / static_cast<float>(2 * (pages - 1))) page = i;
    return page;
}

Engine::Vector2 ScrollRectSnap::FindSnapTarget() {
    const Engine::Vector2 at = normalizedPosition();
    const bool scrolls[2] = {horizontal, vertical};
    const int pages[2] = {horizontalPages, verticalPages};
    const float positions[2] = {at.x, at.y};
    float target[2] = {0, 0};
    int index[2] = {0, 0};
    for (int axis = 0; axis < 2; ++axis) {
        if (!scrolls[axis]) {
            target[axis] = positions[axis];
            continue;
        }
        if (pages[axis] <= 1) continue;
        index[axis] = PageAt(positions[axis], pages[axis]);
        target[axis] = static_cast<float>(index[axis]) / static_cast<float>(pages[axis] - 1);
    }
    PageChanged.Raise(index[0], index[1]);
    return {target[0], target[1]};
}

void ScrollRectSnap::Start() {
    if (Engine::RectTransform* c = content.Get()) SetNormalizedPosition(c->pivot());
    snapTarget = FindSnapTarget();
}

void ScrollRectSnap::Update() {
    if (isDragging) return;
    const Engine::Vector2 at = normalizedPosition();
    if (at == snapTarget) return;
    // Clamped so that a slow frame can't overshoot: at speed 10, a frame of 0.1 seconds or longer
    // lands on the target.
    const float t = Engine::Mathf::Clamp01(snapSpeed * Engine::Time::deltaTime());
    Engine::Vector2 next{at.x + (snapTarget.x - at.x) * t, at.y + (snapTarget.y - at.y) * t};
    if (std::fabs(next.x - snapTarget.x) < kRestDistance && std::fabs(next.y - snapTarget.y) < kRestDistance)
        next = snapTarget;
    SetNormalizedPosition(next);
}

void ScrollRectSnap::OnBeginDrag(Engine::PointerEventData& data) {
    ScrollRect::OnBeginDrag(data);
    isDragging = true;
}

void ScrollRectSnap::OnEndDrag(Engine::PointerEventData& data) {
    ScrollRect::OnEndDrag(data);
    snapTarget = FindSnapTarget();
    isDragging = false;
}

}  // namespace Tonvale
