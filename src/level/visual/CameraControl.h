#pragma once
// The camera rig: rides the track and follows the ball sideways, a little behind it and never
// more than lateralLimit from the track's middle.
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace Engine {
class Camera;
}

namespace Tonvale {

class CameraControl final : public Engine::Behaviour {
public:
    Engine::Handle<Engine::GameObject> target;  // the ball
    Engine::Handle<Engine::Camera> camera;
    float followRate = 0.05f;   // share of the way to the ball taken per frame, × speed factor
    float lateralLimit = 0.5f;  // units either side of the track's middle
    float shakeScale = 1.0f;    // share of every shake's strength (smaller with reduced flashing)

    Engine::Vector3 restPosition{};  // local position at start
    Engine::Vector3 offset{};        // this object minus the target at start
    Engine::Vector3 working{};       // working local position

    void Start() override;
    void LateUpdate() override;
    // Shakes the camera (randomness 90, fading out), then puts it back at restPosition.
    void Shake(float duration, float strength, int vibrato);
};

}  // namespace Tonvale
