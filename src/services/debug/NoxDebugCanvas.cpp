/*
 * Marks its own object persistent as soon as it wakes.
 */
#include "services/debug/NoxDebugCanvas.h"

#include "platform/core/GameObject.h"

namespace Tonvale::DEBUG {

void NoxDebugCanvas::Awake() { Engine::GameObject::DontDestroyOnLoad(gameObject()); }

}  // namespace Tonvale::DEBUG
