#pragma once
// At most one toggle of the group is on (exactly one unless allowSwitchOff).
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace Engine {

class Toggle;

class ToggleGroup final : public Behaviour {
public:
    bool allowSwitchOff = false;

    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);
    // Turns every other toggle of the group off.
    void NotifyToggleOn(Toggle& toggle);
    Toggle* ActiveToggle() const;
    bool AnyTogglesOn() const { return ActiveToggle() != nullptr; }

private:
    std::vector<Handle<Toggle>> toggles_;
};

}  // namespace Engine
