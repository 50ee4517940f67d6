#pragma once
// Frame-rate label of debug builds: counts frames in one-second windows and shows "FPS: " + the
// last count on the text label of the same object.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/ui/Text.h"

namespace Tonvale::DEBUG {

class FPSDisplay final : public Engine::Behaviour {
public:
    float timeA = 0;                      // start of the current window, seconds since the scene loaded
    Engine::Handle<Engine::Text> txtFPS;  // the label on the same object (found when created)
    int fps = 0;                          // frames counted in the window
    int lastFPS = 0;                      // last window's result

    void Awake() override;
    void Update() override;
};

}  // namespace Tonvale::DEBUG
