#pragma once
// The scene's first-in, first-out queue of popups opened with Popup::Open: one shown at a time.
#include <string_view>
#include <vector>

#include "platform/core/Event.h"

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace Tonvale {

class Popup;

class PopupManager final : public Engine::Behaviour {
public:
    Engine::Handle<Popup> current;             // head of the queue that was last shown
    std::vector<Engine::Handle<Popup>> queue;  // no duplicates

    // The scene's manager; an object "Popup Manager" is made when none exists.
    static PopupManager& Instance();
    // The registered manager, without making one.
    static PopupManager* Existing();
    static void SetInstance(PopupManager* manager);

    // The root's name of every popup coming up, queued or not (run reports list them).
    static inline Engine::Event<std::string_view> popupShown;

    void Enqueue(Popup& popup);
    void Remove(Popup& popup);
    void ShowNext();

    void Awake() override;
    void OnDestroy() override;

private:
    static inline Engine::Handle<PopupManager> instance_{};
};

}  // namespace Tonvale
