#pragma once
// The debug overlay's root (an object with a canvas): it survives scene changes.
#include "platform/core/Behaviour.h"

namespace Tonvale::DEBUG {

class NoxDebugCanvas final : public Engine::Behaviour {
public:
    void Awake() override;
};

}  // namespace Tonvale::DEBUG
