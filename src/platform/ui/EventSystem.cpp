/*
 * Runs a small state machine per finger over a fixed set of pointer slots that keep their state
 * between frames. Process matches each touch to its slot by finger id: a new touch claims a free
 * slot through Press, then Move and Release advance it, and Release frees it. Objects are held by
 * handle and looked up again before each event is sent, since a handler may destroy the target of
 * the next one. The wheel needs no slot and is handled on its own first.
 */
#include "platform/ui/EventSystem.h"

#include <array>

#include "platform/core/Input.h"
#include "platform/ui/UiSystem.h"

namespace Engine {

namespace {

struct Pointer {
    bool active = false;
    PointerEventData data;
};

// The slots never move, so a Pointer* stays valid while handlers run.
std::array<Pointer, Input::MaxTouches>& Pointers() {
    static std::array<Pointer, Input::MaxTouches> pointers;
    return pointers;
}

Pointer* FindPointer(int fingerId) {
    for (Pointer& p : Pointers())
        if (p.active && p.data.pointerId == fingerId) return &p;
    return nullptr;
}

Pointer* FreePointer() {
    for (Pointer& p : Pointers())
        if (!p.active) return &p;
    return nullptr;
}

// Bubbles from the target, so an ancestor answers when the target lacks this interface. A target
// that is gone or being destroyed gets nothing, and neither do its ancestors.
template <class I, class F>
void Send(const Handle<GameObject>& target, F&& call) {
    GameObject* object = target.Get();
    if (!object || object->IsDestroying()) return;
    if (I* handler = EventSystem::FindHandler<I>(object)) call(*handler);
}

void Press(Pointer& p, const Touch& touch) {
    PointerEventData& d = p.data;
    d = {};
    d.pointerId = touch.fingerId;
    d.position = d.pressPosition = touch.position;
    d.hit = UiSystem::Raycast(touch.position);
    d.eligibleForClick = true;
    GameObject* hit = d.hit.Get();
    // Any hit claims the finger for the UI, even when no handler is found below.
    if (hit) Input::MarkTakenByUi(touch.fingerId);
    GameObject* owner = nullptr;
    // The nearest down handler owns the press; a click handler owns it only when there is none.
    // Release compares this owner with the click handler's object, so a down handler on a child
    // keeps the click from its parent.
    if (auto* down = EventSystem::FindHandler<IPointerDownHandler>(hit, &owner)) {
        d.pressed = owner;
        down->OnPointerDown(d);
    } else if (EventSystem::FindHandler<IPointerClickHandler>(hit, &owner)) {
        d.pressed = owner;
    }
    owner = nullptr;
    // The drag owner is searched separately, so a button inside a list can hold the press while
    // the list waits for the drag.
    if (auto* init = EventSystem::FindHandler<IDragHandler>(hit, &owner)) {
        (void)init;
        d.dragged = owner;
        Send<IInitializePotentialDragHandler>(d.dragged, [&](auto& h) { h.OnInitializePotentialDrag(d); });
    }
}

void Move(Pointer& p, const Touch& touch) {
    PointerEventData& d = p.data;
    d.delta = touch.position - d.position;
    d.position = touch.position;
    if (!d.dragged.IsValid()) return;
    if (!d.dragging) {
        // Distance is measured from the press point, not per frame, so slow movement adds up. With
        // the threshold at 10, a finger 9 pixels away still counts as a press.
        if ((d.position - d.pressPosition).Length() < EventSystem::dragThreshold) return;
        d.dragging = true;
        // A drag owned by another object cancels the press: no click at the end.
        if (!(d.pressed == d.dragged)) {
            Send<IPointerUpHandler>(d.pressed, [&](auto& h) { h.OnPointerUp(d); });
            d.eligibleForClick = false;
            d.pressed.Reset();
        }
        Send<IBeginDragHandler>(d.dragged, [&](auto& h) { h.OnBeginDrag(d); });
    }
    // Reads d.dragged again, because OnBeginDrag may have handed the drag to a parent; the new
    // owner then gets this frame's movement.
    if (d.dragging && (d.delta.x != 0 || d.delta.y != 0)) Send<IDragHandler>(d.dragged, [&](auto& h) { h.OnDrag(d); });
}

// Sends pointer up, then click, then drag end. A cancelled touch skips only the click, so controls
// can still leave their pressed or dragging state.
void Release(Pointer& p, const Touch& touch, bool canceled) {
    PointerEventData& d = p.data;
    d.delta = touch.position - d.position;
    d.position = touch.position;
    // Hit again at the lift point: the click needs its handler there to sit on the object that was
    // pressed.
    d.hit = UiSystem::Raycast(touch.position);
    Send<IPointerUpHandler>(d.pressed, [&](auto& h) { h.OnPointerUp(d); });
    if (!canceled && d.eligibleForClick && d.pressed.IsValid()) {
        GameObject* owner = nullptr;
        IPointerClickHandler* click = EventSystem::FindHandler<IPointerClickHandler>(d.hit.Get(), &owner);
        if (click && owner == d.pressed.Get()) click->OnPointerClick(d);
    }
    if (d.dragging) Send<IEndDragHandler>(d.dragged, [&](auto& h) { h.OnEndDrag(d); });
    // Cleared last, because the handlers above all read this same data.
    p.active = false;
    d = {};
}

// The wheel goes to the nearest scroll handler under the mouse, as a press would.
void Scroll() {
    const Vector2 notches = Input::mouseScrollDelta();
    if (notches.x == 0 && notches.y == 0) return;
    PointerEventData d;
    d.position = Input::mousePosition();
    d.scrollDelta = notches;
    d.hit = UiSystem::Raycast(d.position);
    if (auto* handler = EventSystem::FindHandler<IScrollHandler>(d.hit.Get())) handler->OnScroll(d);
}

}  // namespace

void EventSystem::Process() {
    Scroll();
    const int count = Input::touchCount();
    for (int i = 0; i < count; ++i) {
        const Touch& touch = Input::GetTouch(i);
        if (!Input::multiTouchEnabled() && i > 0) break;
        Pointer* p = FindPointer(touch.fingerId);
        // Ended is accepted for an unknown finger so that Press and Release both run in this pass.
        // A finger first seen as Moved stays ignored until it lifts.
        if (!p && (touch.phase == TouchPhase::Began || touch.phase == TouchPhase::Ended)) {
            // A touch that went down and up within one frame still makes a tap.
            p = FreePointer();
            if (!p) continue;
            p->active = true;
            Press(*p, touch);
        }
        if (!p) continue;
        if (touch.phase == TouchPhase::Moved)
            Move(*p, touch);
        else if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled)
            Release(*p, touch, touch.phase == TouchPhase::Canceled);
    }
    // Pointers whose finger vanished without an end (input reset) are dropped quietly.
    for (Pointer& p : Pointers()) {
        if (!p.active) continue;
        bool seen = false;
        for (int i = 0; i < count && !seen; ++i) seen = Input::GetTouch(i).fingerId == p.data.pointerId;
        // The last known position makes the delta zero, and the cancel flag rules out a click.
        if (!seen) Release(p, Touch{p.data.pointerId, p.data.position, {}, TouchPhase::Canceled}, true);
    }
}

// The search starts at the parent, so `from` cannot find itself. With no handler above, it returns
// false and leaves the data unchanged.
bool EventSystem::PassDragToParent(Component& from, PointerEventData& data) {
    Transform* parent = from.transform().parent();
    GameObject* owner = nullptr;
    IBeginDragHandler* begin = FindHandler<IBeginDragHandler>(parent ? &parent->gameObject() : nullptr, &owner);
    if (!begin) return false;
    data.dragged = owner;
    Send<IInitializePotentialDragHandler>(data.dragged, [&](auto& h) { h.OnInitializePotentialDrag(data); });
    begin->OnBeginDrag(data);
    return true;
}

// A finger on an element that only handles drags counts once the threshold is passed, not before.
bool EventSystem::IsPointerBusy() {
    for (const Pointer& p : Pointers())
        if (p.active && (p.data.pressed.IsValid() || p.data.dragging)) return true;
    return false;
}

// Forgets every pointer without sending pointer up or drag end.
void EventSystem::Reset() {
    for (Pointer& p : Pointers()) p = {};
}

}  // namespace Engine
