/*
 * Adds a small turn to the target's local rotation each frame, scaled by deltaTime so speed holds
 * at any frame rate.
 */
#include "level/visual/RotateObj.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace Tonvale {

void RotateObj::Update() {
    Engine::GameObject* t = target ? target.Get() : &gameObject();
    if (!t) return;
    Engine::Transform& tr = t->transform();
    tr.SetLocalRotation(tr.localRotation() * Engine::Quaternion::AngleAxis(speed * Engine::Time::deltaTime(), axis));
}

}  // namespace Tonvale
