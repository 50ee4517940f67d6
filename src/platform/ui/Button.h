#pragma once
// A pressable control: raises onClick when a finger goes down and up on it without dragging away.
#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

namespace Engine {

class Button final : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;

    void OnPointerClick(PointerEventData& data) override;
};

}  // namespace Engine
