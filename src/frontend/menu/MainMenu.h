#pragma once
// The main menu: four tabs that slide in from the side of their button, the Back key's quit
// question on the music tab, the rating prompt at every sixth arrival, the ball-shop door and the
// currency bar's way into the shop.
#include <array>
#include <optional>
#include <string_view>

#include "frontend/menu/MenuTab.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

namespace Engine {
class Button;
class GameObject;
class Text;
}  // namespace Engine

namespace Tonvale {

class PopupAskQuit;
class PopupAskRate;

class MainMenu final : public Engine::Behaviour {
public:
    // One row per tab, in MenuTab order: tabs[MUSIC].button is the music tab button, and so on.
    struct Tab {
        Engine::Handle<Engine::Button> button;
        Engine::Handle<Engine::GameObject> marker;   // highlight of the selected button
        Engine::Handle<Engine::GameObject> content;  // music: part of the scene; others: made on first use
    };
    struct TabInfo {
        std::string_view templatePath;  // empty for the music tab
        std::string_view clickEvent;
    };
    static constexpr std::array<TabInfo, kMenuTabCount> kTabs{{
        {"", "Button_Click_Menu_Tab_Music"},
        {"Prefabs/Tab_Profile", "Button_Click_Menu_Tab_Profile"},
        {"Prefabs/Tab_Shop", "Button_Click_Menu_Tab_Shop"},
        {"Prefabs/Tab_Setting", "Button_Click_Menu_Tab_Setting"},
    }};
    static constexpr float kSlideDistance = 1080;  // canvas units, one screen width
    static constexpr int kRateEvery = 6;           // arrivals between rating prompts
    static constexpr int kSettingCaptionText = 7;

    MenuTab currentTab = MenuTab::MUSIC;
    MenuTab previousTab = MenuTab::MUSIC;
    float slideDuration = 0.3f;  // seconds
    std::array<Tab, kMenuTabCount> tabs;
    Engine::Handle<Engine::Text> settingTabCaption;      // caption of the settings tab button
    Engine::Handle<Engine::Button> ballShopButton;       // opens "ShopBall"
    Engine::Handle<PopupAskQuit> askQuitPopup;           // made on first use
    Engine::Handle<PopupAskRate> askRatePopup;           // made on first use
    Engine::Handle<Engine::GameObject> dailyGiftBadge;   // shown while a daily reward is waiting
    Engine::Handle<Engine::Button> dailyQuestButton;     // opens the daily quests
    Engine::Handle<Engine::GameObject> dailyQuestBadge;  // shown while a daily quest can be claimed
    static inline int menuArrivals = 0;                  // main-menu starts in this run of the app
    // The tab the ball shop was opened from: the menu comes back on it (the ball shop is a scene of
    // its own, so the menu is built anew). Any other arrival starts on the music tab.
    static inline std::optional<MenuTab> tabAfterBallShop;

    void SwitchTab(MenuTab tab, bool immediate);
    void OpenBallShop();
    void OpenShopOnPage(int page);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    Engine::GameObject* Content(MenuTab tab);
    static void SetActive(const Engine::Handle<Engine::GameObject>& object, bool active);
    Engine::EventToken addCoinToken_ = 0, addGemToken_ = 0, languageToken_ = 0, listReadyToken_ = 0;
    std::optional<MenuTab> returnTab_;  // shown once the song list is ready (back from the ball shop)
    bool listReady_ = false;
};

}  // namespace Tonvale
