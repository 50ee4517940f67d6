#pragma once
// The overlay the player taps to start or resume a run. A touch that begins anywhere on it (or
// Space / Return) plays, except on the settings button, which opens the in-play settings.
#include <functional>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"

namespace Tonvale {

class TapToStart final : public Engine::Behaviour {
public:
    // The in-play settings popup lives with the popups; its owner listens here.
    static inline Engine::Event<> settingsRequested;

    Engine::Handle<Engine::GameObject> settingsButton;  // touches on it do not start the run
    // True while something over the overlay (the settings popups) takes the touches.
    std::function<bool()> blocked;

    void Update() override;
    void OnClick_PlayGame();
    void OnClick_Setting();
};

}  // namespace Tonvale
