#include "frontend/menu/MainMenu.h"

#include "frontend/menu/CurencyController.h"
#include "frontend/menu/TabPages.h"
#include "frontend/music/Menu_TabMusic.h"
#include "frontend/popups/PopupAskQuit.h"
#include "frontend/popups/PopupAskRate.h"
#include "frontend/popups/PopupManager.h"
#include "frontend/settings/Menu_TabSetting.h"
#include "frontend/shop/Menu_TabShop.h"
#include "frontend/splash/LoadingScreen.h"
#include "platform/ads/AdNetwork.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/Localization.h"
#include "player/SoundController.h"
#include "services/Base.h"
#include "services/LogEventController.h"
#include "services/Logger.h"

namespace Tonvale {

namespace {
int Index(MenuTab tab) { return static_cast<int>(tab); }

// A popup template made as a sibling of the menu, hidden until shown.
template <class T>
T* MakeSibling(Engine::GameObject& menu, std::string_view path) {
    Engine::GameObject* object = Engine::Resources::Instantiate(path, menu.transform().parent());
    return object ? object->GetComponent<T>() : nullptr;
}
}  // namespace

void MainMenu::SetActive(const Engine::Handle<Engine::GameObject>& object, bool active) {
    if (Engine::GameObject* o = object.Get()) o->SetActive(active);
}

void MainMenu::Start() {
    Engine::Handle<MainMenu> self(this);
    for (int i = 0; i < kMenuTabCount; ++i)
        if (Engine::Button* button = tabs[i].button.Get())
            button->onClick.Subscribe([self, i] {
                if (MainMenu* menu = self.Get()) menu->SwitchTab(static_cast<MenuTab>(i), false);
            });
    if (Engine::Button* shop = ballShopButton.Get()) {
        shop->onClick.Subscribe([self] {
            if (MainMenu* menu = self.Get()) menu->OpenBallShop();
        });
    }

    if (++menuArrivals == kRateEvery) {
        menuArrivals = 0;
        if (!Base::isRatedMe()) {
            if (!askRatePopup) askRatePopup = MakeSibling<PopupAskRate>(gameObject(), "Prefabs/PopupAskToRate");
            if (PopupAskRate* rate = askRatePopup.Get(); rate && !rate->gameObject().activeSelf()) rate->Show();
        }
    }
    Engine::AdNetwork::HideBanner();
}

void MainMenu::OnEnable() {
    Engine::Handle<MainMenu> self(this);
    addCoinToken_ = CurencyController::AddCoinRequested.Subscribe([self] {
        if (MainMenu* menu = self.Get()) menu->OpenShopOnPage(1);
    });
    addGemToken_ = CurencyController::AddGemRequested.Subscribe([self] {
        if (MainMenu* menu = self.Get()) menu->OpenShopOnPage(1);
    });
    SwitchTab(MenuTab::MUSIC, true);
    // Back from the ball shop: the song list fills first (its filling ends the loading overlay, and
    // it stops if its tab is put away), then the tab the shop was opened from comes up.
    returnTab_.reset();
    if (tabAfterBallShop && *tabAfterBallShop != MenuTab::MUSIC) {
        returnTab_ = *tabAfterBallShop;
        listReadyToken_ = Menu_TabMusic::ListReady.Subscribe([self] {
            if (MainMenu* menu = self.Get()) menu->listReady_ = true;
        });
    }
    tabAfterBallShop.reset();
    // Off on arrival: the daily systems light the badges while a gift or a quest reward waits.
    SetActive(dailyGiftBadge, false);
    SetActive(dailyQuestBadge, false);
    languageToken_ = Menu_TabSetting::LanguageChanged.Subscribe([self] {
        if (MainMenu* menu = self.Get())
            if (Engine::Text* caption = menu->settingTabCaption.Get())
                caption->SetText(Localization::Text(kSettingCaptionText));
    });
}

void MainMenu::OnDisable() {
    CurencyController::AddCoinRequested.Unsubscribe(addCoinToken_);
    CurencyController::AddGemRequested.Unsubscribe(addGemToken_);
    Menu_TabSetting::LanguageChanged.Unsubscribe(languageToken_);
    Menu_TabMusic::ListReady.Unsubscribe(listReadyToken_);
    listReadyToken_ = 0;
}

Engine::GameObject* MainMenu::Content(MenuTab tab) {
    Tab& slot = tabs[Index(tab)];
    if (Engine::GameObject* content = slot.content.Get()) return content;
    const std::string_view path = kTabs[Index(tab)].templatePath;
    Engine::GameObject* music = tabs[Index(MenuTab::MUSIC)].content.Get();
    if (path.empty() || !music) return nullptr;
    // A missing template leaves the tab empty; the slides skip it.
    Engine::GameObject* made = Engine::Resources::Instantiate(path, music->transform().parent());
    slot.content = Engine::Handle<Engine::GameObject>(made);
    return made;
}

void MainMenu::SwitchTab(MenuTab tab, bool immediate) {
    currentTab = tab;
    // The quests button sits beside the ball-shop door in the music header's corner; over the shop
    // tab it would cover the page buttons, and the profile tab has a row of its own for them.
    if (Engine::Button* quests = dailyQuestButton.Get()) quests->gameObject().SetActive(tab == MenuTab::MUSIC);
    if (immediate) {
        for (Tab& slot : tabs) {
            SetActive(slot.marker, false);
            SetActive(slot.content, false);
        }
        SetActive(tabs[Index(tab)].marker, true);
        if (Engine::GameObject* content = Content(tab)) content->SetActive(true);
        return;
    }
    if (tab == previousTab) {
        Engine::Debug::LogError("why is the same!");
        return;
    }
    // Right to left the tab buttons run the other way, and so do the slides.
    const float side = (Index(tab) > Index(previousTab) ? 1.0f : -1.0f) * TabPages::SubPageSide();

    SetActive(tabs[Index(previousTab)].marker, false);
    if (Engine::GameObject* outgoing = Content(previousTab)) {
        if (Engine::RectTransform* rect = Engine::RectTransform::Of(*outgoing)) {
            Engine::Handle<Engine::GameObject> target(outgoing);
            const Engine::Vector2 at = rect->anchoredPosition();
            Engine::Tween::AnchoredPosition(*rect, {-side * kSlideDistance, at.y}, slideDuration).OnComplete([target] {
                if (Engine::GameObject* o = target.Get()) o->SetActive(false);
            });
        }
    }

    SetActive(tabs[Index(tab)].marker, true);
    if (Engine::GameObject* incoming = Content(tab)) {
        Engine::Tween::Kill(*incoming);
        if (Engine::RectTransform* rect = Engine::RectTransform::Of(*incoming)) {
            Engine::Tween::Kill(*rect);
            incoming->SetActive(true);
            const Engine::Vector2 at = rect->anchoredPosition();
            rect->SetAnchoredPosition({side * kSlideDistance, at.y});
            Engine::Tween::AnchoredPosition(*rect, {0, at.y}, slideDuration);
        } else {
            incoming->SetActive(true);
        }
    }
    previousTab = tab;

    if (SoundController* sound = SoundController::Instance()) sound->PlayEffect("Button_Click");
    LogEventController::LogEvent(kTabs[Index(tab)].clickEvent, "");
}

void MainMenu::OpenBallShop() {
    tabAfterBallShop = currentTab;
    LoadingScreen::LoadScene("Main Menu", "ShopBall");
}

void MainMenu::OpenShopOnPage(int page) {
    // The shop already on screen turns to the page at once; a request left behind would send the
    // next opening by the tab button to this page instead of the first.
    if (currentTab == MenuTab::SHOP) {
        Menu_TabShop::requestedPage = 0;
        if (Engine::GameObject* content = tabs[Index(MenuTab::SHOP)].content.Get())
            if (Menu_TabShop* shop = content->GetComponent<Menu_TabShop>()) shop->ShowPage(page);
        return;
    }
    Menu_TabShop::requestedPage = page;
    SwitchTab(MenuTab::SHOP, false);
}

void MainMenu::LateUpdate() {
    if (returnTab_ && listReady_) {
        SwitchTab(*returnTab_, true);
        previousTab = *returnTab_;
        returnTab_.reset();
        Menu_TabMusic::ListReady.Unsubscribe(listReadyToken_);
        listReadyToken_ = 0;
    }
    // Back closes what is on top (a popup, a sub-page, the quit question itself); only with
    // nothing open does it reach the tab's own rule: the quit question on the music tab.
    if (!PopupManager::TakeBack() || currentTab != MenuTab::MUSIC) return;
    if (!askQuitPopup) askQuitPopup = MakeSibling<PopupAskQuit>(gameObject(), "Prefabs/PopupAskToQuit");
    PopupAskQuit* quit = askQuitPopup.Get();
    if (!quit) return;
    Logger::LogEvent("Show Quit");
    quit->Show();
}

}  // namespace Tonvale
