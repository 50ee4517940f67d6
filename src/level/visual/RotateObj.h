#pragma once
// Spins its target about an axis at a steady rate.
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace Tonvale {

class RotateObj final : public Engine::Behaviour {
public:
    Engine::Handle<Engine::GameObject> target;  // else this object
    Engine::Vector3 axis{-1, 0, 0};             // left
    float speed = 500.0f;                       // degrees per second

    void Update() override;
};

}  // namespace Tonvale
