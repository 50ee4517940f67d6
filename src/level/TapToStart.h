#pragma once
// The overlay the player taps to start or resume a run. A touch that begins anywhere on it (or
// Space / Return) plays, except on the settings button, which opens the in-play settings.
#include <functional>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

namespace Engine {
class ParticleSystem;
}  // namespace Engine

namespace Tonvale {

class TapToStart final : public Engine::Behaviour {
public:
    // The in-play settings popup lives with the popups; its owner listens here.
    static inline Engine::Event<> settingsRequested;

    Engine::Handle<Engine::GameObject> settingsButton;  // touches on it do not start the run
    // True while something over the overlay (the settings popups) takes the touches.
    std::function<bool()> blocked;
    // Besides the particles, what of an object stops while the overlay waits (a spinner), if any.
    std::function<Engine::Behaviour*(Engine::GameObject&)> heldBehaviour;

    void Update() override;
    void OnDisable() override;
    void OnClick_PlayGame();
    void OnClick_Setting();

private:
    // The level behind the overlay stands still while it waits (particles held, spinners
    // stopped), so a waiting screen is a still screen; all of it moves on when the overlay goes.
    void FreezeLevel();
    void ThawLevel();

    bool frozen_ = false;
    std::vector<Engine::Handle<Engine::ParticleSystem>> heldParticles_;
    std::vector<Engine::Handle<Engine::Behaviour>> stoppedBehaviours_;
};

}  // namespace Tonvale
