#pragma once
// A marker on scenery objects that the scene may drift; it carries no behaviour of its own.
#include "platform/core/Behaviour.h"

namespace Tonvale {

class MoveRandom final : public Engine::Behaviour {};

}  // namespace Tonvale
