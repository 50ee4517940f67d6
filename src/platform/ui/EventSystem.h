#pragma once
// Turns touches into pointer events on the UI: press, release, click, drag begin, drag, drag end;
// the mouse wheel into scroll events.
// Presses go to the topmost raycast target; each event then bubbles up to the nearest handler.
// Only the first finger counts unless Input multi-touch is on. Runs after the layout pass, before
// the behaviours' updates.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/ui/PointerEvents.h"

namespace Engine {

class EventSystem {
public:
    static inline float dragThreshold = 10;  // screen pixels a finger moves before a drag begins

    static void Process();
    static void Reset();

    // The nearest active, enabled behaviour from `start` upwards that implements I, or nullptr.
    template <class I>
    static I* FindHandler(GameObject* start, GameObject** owner = nullptr) {
        for (Transform* t = start ? &start->transform() : nullptr; t; t = t->parent()) {
            for (const auto& c : t->gameObject().components()) {
                if (!c->IsBehaviour()) continue;
                auto* b = static_cast<Behaviour*>(c.get());
                if (!b->isActiveAndEnabled()) continue;
                if (auto* handler = dynamic_cast<I*>(b)) {
                    if (owner) *owner = &t->gameObject();
                    return handler;
                }
            }
        }
        return nullptr;
    }

    // Hands the drag of `data` to the nearest drag handler above `from` (a horizontal control in a
    // vertical list gives a vertical drag to the list): that handler gets begin drag now, and the
    // rest of the drag.
    static bool PassDragToParent(Component& from, PointerEventData& data);

    // True while some finger is pressed on or dragging the UI.
    static bool IsPointerBusy();
};

}  // namespace Engine
