/*
 * Follows the target sideways while height and depth stay at the rest position taken in Start, and
 * shakes the camera on request. Start must run first, as LateUpdate relies on the offset and
 * position it stores.
 */
#include "level/visual/CameraControl.h"

#include "level/GameController.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tween.h"

namespace Tonvale {

void CameraControl::Start() {
    restPosition = transform().localPosition();
    if (Engine::GameObject* t = target.Get()) offset = transform().position() - t->transform().position();
    working = restPosition;
}

void CameraControl::LateUpdate() {
    Engine::GameObject* t = target.Get();
    if (!t) return;
    const GameController* game = GameController::Exists() ? GameController::Instance() : nullptr;
    // The follow step grows with the run's speed, so the camera keeps up with a faster ball;
    // without a controller the factor is 1.
    const float speed = game ? game->speedFactor : 1.0f;
    const float own = transform().position().x;
    // Moves part of the way each frame: from 0 toward 2 at a combined rate of 0.5 gives 1, then
    // the lateral limit applies.
    const float x = Engine::Mathf::Clamp(
        Engine::Mathf::Lerp(own, t->transform().position().x + offset.x, followRate * speed), -lateralLimit,
        lateralLimit);
    transform().SetLocalPosition({x, working.y, working.z});
}

void CameraControl::Shake(float duration, float strength, int vibrato) {
    Engine::Camera* cam = camera.Get();
    if (!cam) return;
    Engine::Transform& shaken = cam->gameObject().transform();
    const Engine::Vector3 rest = cam->gameObject().transform().localPosition();
    Engine::Handle<Engine::GameObject> shakenObject(cam->gameObject());
    Engine::Tween::Kill(shaken);
    Engine::Tween::ShakePosition(shaken, duration, strength * shakeScale, vibrato, 90.0f, true)
        .OnComplete([shakenObject, rest] {
            if (Engine::GameObject* o = shakenObject.Get()) o->transform().SetLocalPosition(rest);
        });
}

}  // namespace Tonvale
