#include "level/PoolEvents.h"

#include "level/IPoolSpawnable.h"
#include "platform/core/GameObject.h"

namespace Tonvale {

void PoolEvents::SendSpawn(Engine::Component& component) { SendSpawn(component.gameObject()); }

void PoolEvents::SendSpawn(Engine::Transform& transform) { SendSpawn(transform.gameObject()); }

void PoolEvents::SendSpawn(Engine::GameObject& object) {
    // By index: a reset may add components, never remove them in the same call.
    const auto& components = object.components();
    for (size_t i = 0; i < components.size(); ++i)
        if (auto* spawnable = dynamic_cast<IPoolSpawnable*>(components[i].get())) spawnable->OnPoolSpawn();
}

}  // namespace Tonvale
