/*
 * Keeps a toggle's state, its checkmark and its group in step; clicks and code both change the
 * state through SetIsOn.
 */
#include "platform/ui/Toggle.h"

#include "platform/ui/ToggleGroup.h"

namespace Engine {

ToggleGroup* Toggle::group() const { return group_.Get(); }

void Toggle::SetGroup(ToggleGroup* g) {
    if (ToggleGroup* old = group_.Get()) old->Unregister(*this);
    group_ = g;
    if (g) {
        g->Register(*this);
        if (isOn_) g->NotifyToggleOn(*this);
    }
}

void Toggle::SetIsOn(bool on, bool notify) {
    if (on == isOn_) return ShowState();
    ToggleGroup* g = group_.Get();
    isOn_ = on;
    // The group turns the others off first, so their listeners run before this toggle's own.
    if (on && g) g->NotifyToggleOn(*this);
    ShowState();
    if (notify) onValueChanged.Raise(on);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) return;
    ToggleGroup* g = group_.Get();
    // The group's last lit toggle ignores clicks unless allowSwitchOff is set.
    if (isOn_ && g && !g->allowSwitchOff) return;
    SetIsOn(!isOn_);
}

void Toggle::OnEnable() { ShowState(); }

void Toggle::OnDestroy() {
    if (ToggleGroup* g = group_.Get()) g->Unregister(*this);
}

void Toggle::ShowState() {
    if (Graphic* c = checkmark.Get()) c->SetEnabled(isOn_);
}

}  // namespace Engine
