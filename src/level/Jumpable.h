#pragma once
// On every tile and fake tile: the beat it stands for. Leaving every camera's view deactivates the
// object, so the pool's ring can hand it out again.
#include "music/Node.h"
#include "platform/core/Behaviour.h"

namespace Tonvale {

class Jumpable final : public Engine::Behaviour {
public:
    // A copy: the song's node list grows in endless mode, so a reference into it would not last.
    BeatAudio::GameInterface::Node node;

    void OnBecameInvisible() override;
};

}  // namespace Tonvale
