#pragma once
// Answers the level's effect messages on a particle object: "Play" restarts the particles,
// "SetStartAlpha" (float) sets the alpha of their start colours, "GetStartAlpha" (float*) reads it.
#include "platform/core/Behaviour.h"

namespace Tonvale {

class EffectPlayer final : public Engine::Behaviour {
public:
    int burst = 0;  // particles emitted at once on "Play" (0: restart the system's own emission)

    void Awake() override;
    // Listens for the messages and sizes the particle store. Builders call it when the effect is
    // made: an effect object usually starts hidden, and its Awake would otherwise come with its
    // first play, in the middle of a run.
    void Prepare();

private:
    bool prepared_ = false;
};

}  // namespace Tonvale
