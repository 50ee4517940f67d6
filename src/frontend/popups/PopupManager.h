#pragma once
// The scene's first-in, first-out queue of popups opened with Popup::Open: one shown at a time.
// It also keeps the stack of what is open on screen (popups, sub-pages, small dialogs), newest on
// top, so the Back key closes what is on top and reaches a screen's own rule only when nothing is.
#include <functional>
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

    // Something on screen that Back closes, newest last. An entry whose owner is gone is dropped;
    // one whose owner is not in the active hierarchy (a sub-page of a tab not shown) is skipped.
    struct Opened {
        Engine::Handle<Engine::Behaviour> owner;
        std::function<void()> close;
    };
    std::vector<Opened> opened;

    // The scene's manager; an object "Popup Manager" is made when none exists.
    static PopupManager& Instance();
    // The registered manager, without making one.
    static PopupManager* Existing();
    static void SetInstance(PopupManager* manager);

    // The root's name of every popup coming up, queued or not (run reports list them).
    static inline Engine::Event<std::string_view> popupShown;

    // The owner comes up on top of the stack (moved there when it is already in it).
    static void PushOpened(Engine::Behaviour& owner, std::function<void()> close);
    static void PopOpened(const Engine::Behaviour& owner);
    // Closes the topmost open thing that shows; false when nothing is open.
    bool CloseTop();
    // Once in a frame where the Back key went down: closes the topmost open thing and answers false,
    // or, with nothing open, answers true so the caller runs its screen's own rule. Either way the
    // press is used up.
    static bool TakeBack();

    void Enqueue(Popup& popup);
    void Remove(Popup& popup);
    void ShowNext();

    void Awake() override;
    void OnDestroy() override;

private:
    static inline Engine::Handle<PopupManager> instance_{};
};

}  // namespace Tonvale
