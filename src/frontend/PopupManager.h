#pragma once
// The scene's first-in, first-out queue of popups opened with Popup::Open: one shown at a time.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace Tonvale {

class Popup;

class PopupManager final : public Engine::Behaviour {
public:
    Engine::Handle<Popup> current;              // head of the queue that was last shown
    std::vector<Engine::Handle<Popup>> queue;   // no duplicates

    // The scene's manager; an object "Popup Manager" is made when none exists.
    static PopupManager& Instance();
    // The registered manager, without making one.
    static PopupManager* Existing();
    static void SetInstance(PopupManager* manager);

    void Enqueue(Popup& popup);
    void Remove(Popup& popup);
    void ShowNext();

    void Awake() override;
    void OnDestroy() override;

private:
    static inline Engine::Handle<PopupManager> instance_{};
};

}  // namespace Tonvale
