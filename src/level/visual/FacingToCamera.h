#pragma once
// A marker on sprites meant to face the camera; it carries no behaviour of its own.
#include "platform/core/Behaviour.h"

namespace Tonvale {

class FacingToCamera final : public Engine::Behaviour {};

}  // namespace Tonvale
