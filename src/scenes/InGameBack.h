#pragma once
// The play scene's Back key, read once a frame after every update, by the menu's rule: the topmost
// open popup answers it (the continue offer declines, the results go home, the settings close);
// with nothing open, the tap-to-start overlay (before the run or paused) leaves for the main menu,
// as the results' home does. While the ball runs, the run controller takes Back and pauses.
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace Tonvale {

class TapToStart;

class InGameBack final : public Engine::Behaviour {
public:
    Engine::Handle<TapToStart> tapToStart;
    bool leaving = false;  // the change of scene has started; later presses do nothing

    void LateUpdate() override;
};

}  // namespace Tonvale
