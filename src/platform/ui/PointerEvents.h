#pragma once
// Pointer events and the interfaces behaviours implement to receive them. The event system sends
// each event to the nearest behaviour up the tree (from the topmost raycast target) that
// implements the matching interface.
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace Engine {

struct PointerEventData {
    int pointerId = 0;
    Vector2 position{};  // screen pixels, origin bottom-left
    Vector2 delta{};     // since the last event
    Vector2 pressPosition{};
    Vector2 scrollDelta{};       // wheel notches (Input::mouseScrollDelta) of a scroll event
    Handle<GameObject> hit;      // topmost raycast target under the pointer now
    Handle<GameObject> pressed;  // receives up and click
    Handle<GameObject> dragged;  // receives the drag events
    bool dragging = false;
    bool eligibleForClick = false;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};

// Told on press that a drag may follow (a scroll view stops its inertia here).
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};

// The mouse wheel over the element (desktop).
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& data) = 0;
};

}  // namespace Engine
