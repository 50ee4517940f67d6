#pragma once
// An on/off control. Its checkmark graphic is drawn only while on; in a group, turning one on
// turns the others off.
#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

namespace Engine {

class ToggleGroup;

class Toggle final : public Selectable, public IPointerClickHandler {
public:
    Handle<Graphic> checkmark;
    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on, bool notify = true);
    ToggleGroup* group() const;
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& data) override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void ShowState();
    bool isOn_ = false;
    Handle<ToggleGroup> group_;
};

}  // namespace Engine
