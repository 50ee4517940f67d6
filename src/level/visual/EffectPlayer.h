#pragma once
// Answers the level's effect messages on a particle object: "Play" restarts the particles,
// "SetStartAlpha" (float) sets the alpha of their start colour.
#include "platform/core/Behaviour.h"

namespace Tonvale {

class EffectPlayer final : public Engine::Behaviour {
public:
    int burst = 0;  // particles emitted at once on "Play" (0: restart the system's own emission)

    void Awake() override;
};

}  // namespace Tonvale
