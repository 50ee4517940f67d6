#pragma once
// The daily systems in the main menu: the gift badges of the menu and of the profile tab follow
// the chain's OnHaveReward, the profile tab's daily-reward page gets its content when the tab is
// first made, and the gift popup opens by itself on arrival when a gift waits (once a day, kept
// across restarts). The quest panel opens from the menu's quest button and the profile tab's
// quest row, whose badges show while a quest reward waits.
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

namespace Tonvale {

class MainMenu;
class Menu_TabProfile;
class PopupDailyGift;
class DailyQuestInterface;

class DailyMenuHooks final : public Engine::Behaviour {
public:
    Engine::Handle<MainMenu> menu;
    Engine::Handle<PopupDailyGift> popup;            // made on first use
    Engine::Handle<DailyQuestInterface> questPanel;  // made on first use

    // Local day number (days since the epoch in the device's time zone) the popup last opened by
    // itself, stored so a restart the same day does not open it again.
    static constexpr const char* kAutoOpenDayKey = "DailyGift_AutoOpenDay";

    // Installs the hooks whenever the scene "Main Menu" loads, the quests' game events, and the
    // quest model from the first scene on (so a first run straight into play counts).
    static void Register();

    void OpenPopup();
    void OpenWaitingGift();  // the popup, while a gift waits (the badge on the profile tab button shows)
    void OpenQuests();

    void Start() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    void ApplyBadges();
    void OpenOnArrival();
    void CheckDays();
    bool haveReward_ = false, haveQuest_ = false;
    bool arrived_ = false;
    double nextCheck_ = 0;
    Engine::Handle<Menu_TabProfile> filledTab_;
    Engine::EventToken haveToken_ = 0, initToken_ = 0, questToken_ = 0;
};

}  // namespace Tonvale
