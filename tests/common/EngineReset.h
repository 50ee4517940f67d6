#pragma once
// The core engine state every fixture clears between tests: objects, loaded resources, clocks and
// input. Fixtures add the resets of the systems they use (UI, tweens, ...) after this.
#include "platform/core/Input.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

namespace TestCommon {

inline void ResetCoreEngine() {
    Engine::World::Reset();
    Engine::Resources::Clear();
    Engine::Time::Reset();
    Engine::Input::Reset();
}

}  // namespace TestCommon
