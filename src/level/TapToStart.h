#pragma once
// The overlay the player taps to start or resume a run. A touch that begins anywhere on it (or
// Space / Return) plays, except on the settings button, which opens the in-play settings.
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"

namespace Tonvale {

class TapToStart final : public Engine::Behaviour {
public:
    // The in-play settings popup lives with the popups; its owner listens here.
    static inline Engine::Event<> settingsRequested;

    Engine::Handle<Engine::GameObject> settingsButton;  // touches on it do not start the run

    void Update() override;
    void OnClick_PlayGame();
    void OnClick_Setting();
};

}  // namespace Tonvale
