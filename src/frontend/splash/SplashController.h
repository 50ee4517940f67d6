#pragma once
// The first scene's controller: once the catalogue has had its frame to arrive, moves on to the
// main menu, or straight into the play scene on the very first launch.
#include "platform/core/Behaviour.h"

namespace Tonvale {

class SplashController final : public Engine::Behaviour {
public:
    void Start() override;

private:
    Engine::Routine GoToFirstScene();
};

}  // namespace Tonvale
