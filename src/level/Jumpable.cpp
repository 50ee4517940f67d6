/*
 * Logs the object's name and then deactivates the whole object when it leaves view.
 */
#include "level/Jumpable.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace Tonvale {

void Jumpable::OnBecameInvisible() {
    std::string line = "audisable: ";
    line += gameObject().name;
    Engine::Debug::Log(line);
    gameObject().SetActive(false);
}

}  // namespace Tonvale
