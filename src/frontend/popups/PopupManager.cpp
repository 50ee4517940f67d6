/*
 * Decides which queued popup comes up and what a Back press closes. The queue and the stack of
 * open things are separate: Enqueue and Remove go on to ShowNext when they change the queue, while
 * PushOpened and PopOpened touch only the stack, which also holds dialogs that were never queued.
 * One registered instance keeps both.
 */
#include "frontend/popups/PopupManager.h"

#include <algorithm>

#include "frontend/popups/Popup.h"
#include "frontend/splash/LoadingScreen.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/World.h"

namespace Tonvale {

PopupManager& PopupManager::Instance() {
    if (PopupManager* known = instance_.Get()) return *known;
    // Looks for a manager in the scene that has not registered itself yet before making a new one.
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
        Engine::GameObject::Destroy(gameObject());
    }
}

void PopupManager::OnDestroy() {
    // A duplicate that Awake destroyed must not clear the registration of the one in use.
    if (instance_.Get() == this) instance_.Reset();
}

void PopupManager::PushOpened(Engine::Behaviour& owner, std::function<void()> close) {
    PopupManager& manager = Instance();
    // The old entry goes first, so an owner has one entry: with A, B open, pushing A gives B, A.
    PopOpened(owner);
    manager.opened.push_back({Engine::Handle<Engine::Behaviour>(&owner), std::move(close)});
}

void PopupManager::PopOpened(const Engine::Behaviour& owner) {
    PopupManager* manager = Existing();
    if (!manager) return;
    std::erase_if(manager->opened, [&owner](const Opened& o) { return !o.owner.IsValid() || o.owner.Get() == &owner; });
}

bool PopupManager::CloseTop() {
    std::erase_if(opened, [](const Opened& o) { return !o.owner.IsValid(); });
    for (auto it = opened.rbegin(); it != opened.rend(); ++it) {
        if (!it->owner->gameObject().activeInHierarchy()) continue;
        // The closer usually pops its own entry; taken out first so it runs once either way.
        std::function<void()> close = std::move(it->close);
        // A reverse iterator's base is one past its element, so the next one's base is the element
        // itself. The loop returns after the call, so the closer may change the vector.
        opened.erase(std::next(it).base());
        if (close) close();
        return true;
    }
    return false;
}

bool PopupManager::TakeBack() {
    if (!Engine::Input::TakeKeyDown(Engine::KeyCode::Escape)) return false;
    // Existing() is used so that a press does not create a manager; without one the caller's rule
    // runs.
    PopupManager* manager = Existing();
    return !(manager && manager->CloseTop());
}

void PopupManager::Enqueue(Popup& popup) {
    Engine::Handle<Popup> handle(&popup);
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
    // The head is still up, so those behind it wait until Remove takes it out.
    if (head->isOpen) return;
    // A change of scene is under way: the overlay's end brings the head up.
    if (LoadingScreen::IsCovering()) return;
    current = queue.front();
    head->Show(nullptr);
}

}  // namespace Tonvale
