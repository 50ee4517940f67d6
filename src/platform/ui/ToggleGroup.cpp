/*
 * Holds the toggles of a group by handle, skips those that are gone, and turns the rest off when
 * one goes on.
 */
#include "platform/ui/ToggleGroup.h"

#include <algorithm>

#include "platform/ui/Toggle.h"

namespace Engine {

void ToggleGroup::Register(Toggle& toggle) {
    if (std::find(toggles_.begin(), toggles_.end(), Handle<Toggle>(toggle)) == toggles_.end())
        toggles_.push_back(toggle);
}

void ToggleGroup::Unregister(Toggle& toggle) { std::erase(toggles_, Handle<Toggle>(toggle)); }

void ToggleGroup::NotifyToggleOn(Toggle& toggle) {
    // The others raise onValueChanged even if the new one was set without notifying.
    for (const Handle<Toggle>& h : toggles_)
        if (Toggle* t = h.Get(); t && t != &toggle && t->isOn()) t->SetIsOn(false);
}

Toggle* ToggleGroup::ActiveToggle() const {
    for (const Handle<Toggle>& h : toggles_)
        if (Toggle* t = h.Get(); t && t->isOn()) return t;
    return nullptr;
}

}  // namespace Engine
