#pragma once
// The daily gift in the main menu: the gift badges of the menu and of the profile tab follow
// the chain's OnHaveReward, the profile tab's daily-reward page gets its content when the tab is
// first made, and the gift popup opens by itself on arrival when a gift waits (once a day).
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

namespace Tonvale {

class MainMenu;
class Menu_TabProfile;
class PopupDailyGift;

class DailyMenuHooks final : public Engine::Behaviour {
public:
    Engine::Handle<MainMenu> menu;
    Engine::Handle<PopupDailyGift> popup;  // made on first use

    // Installs the hooks whenever the scene "Main Menu" loads.
    static void Register();
    // Local day number (days since the epoch in the device's time zone) the popup last opened by
    // itself in this run of the app.
    static inline long long lastAutoOpenDay = -1;

    void OpenPopup();

    void Start() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    void ApplyBadges();
    void OpenOnArrival();
    bool haveReward_ = false;
    bool arrived_ = false;
    double nextCheck_ = 0;
    Engine::Handle<Menu_TabProfile> filledTab_;
    Engine::EventToken haveToken_ = 0, initToken_ = 0;
};

}  // namespace Tonvale
