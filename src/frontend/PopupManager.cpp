/*
 * Keeps popups in arrival order and shows the head until it is removed. Enqueue and Remove both
 * end in ShowNext, which shows nothing new while the head is open: with A shown, adding B only
 * queues it, and removing A shows B. One manager is registered at a time, found or created on
 * demand by Instance.
 */
#include "frontend/PopupManager.h"

#include <algorithm>

#include "frontend/Popup.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace Tonvale {

PopupManager& PopupManager::Instance() {
    if (PopupManager* known = instance_.Get()) return *known;
    PopupManager* found = Engine::World::FindObjectOfType<PopupManager>();
    if (!found) found = &Engine::GameObject::Create("Popup Manager").AddComponent<PopupManager>();
    instance_ = Engine::Handle<PopupManager>(found);
    return *found;
}

PopupManager* PopupManager::Existing() { return instance_.Get(); }

void PopupManager::SetInstance(PopupManager* manager) { instance_ = Engine::Handle<PopupManager>(manager); }

void PopupManager::Awake() {
    PopupManager* known = instance_.Get();
    if (!known) {
        instance_ = Engine::Handle<PopupManager>(this);
    } else if (known != this) {
        // A second manager removes its whole object, so one queue stays in charge.
        Engine::GameObject::Destroy(gameObject());
    }
}

// A destroyed duplicate must not clear the registration of the manager still in use.
void PopupManager::OnDestroy() {
    if (instance_.Get() == this) instance_.Reset();
}

void PopupManager::Enqueue(Popup& popup) {
    Engine::Handle<Popup> handle(&popup);
    // Opening a popup that already waits keeps its first place.
    if (std::find(queue.begin(), queue.end(), handle) != queue.end()) return;
    queue.push_back(handle);
    ShowNext();
}

void PopupManager::Remove(Popup& popup) {
    auto it = std::find(queue.begin(), queue.end(), Engine::Handle<Popup>(&popup));
    if (it == queue.end()) return;
    queue.erase(it);
    ShowNext();
}

void PopupManager::ShowNext() {
    // Popups destroyed while waiting leave the queue silently.
    std::erase_if(queue, [](const Engine::Handle<Popup>& p) { return !p.IsValid(); });
    if (queue.empty()) {
        current.Reset();
        return;
    }
    Popup* head = queue.front().Get();
    if (head->isOpen) return;
    current = queue.front();
    head->Show(nullptr);
}

}  // namespace Tonvale
