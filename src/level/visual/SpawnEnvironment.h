#pragma once
// Strews scenery sprites of the current ground phase ahead of itself: each time it reaches the last
// spawn point, one pooled "Environment OBJ" is placed 10 to 20 units further on.
#include <random>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace Tonvale {

class SpawnEnvironment final : public Engine::Behaviour {
public:
    Engine::Vector3 lastSpawn{0, 0, -1e9f};    // position of the last placed object
    Engine::Vector2 forwardGap{10.0f, 20.0f};  // units ahead of this object, uniform
    float lateralJitter = 0.5f;                // units either side of this object's x, uniform
    float scale = 1.0f;                        // uniform scale given to placed objects
    uint32_t seed = 0;                         // 0: a fresh seed

    void Awake() override;
    void LateUpdate() override;

private:
    float Uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(random_); }
    std::mt19937 random_;
};

}  // namespace Tonvale
