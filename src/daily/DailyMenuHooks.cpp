/*
 * Joins the daily gift and quest systems to the main menu. Register has to run before the menu
 * scene loads, since its scene listener is what attaches this component. Start then copies the two
 * waiting flags and subscribes to their changes, and every LateUpdate moves the daily clocks and
 * puts the flags on the badges. Taps and arrival lead to popups that are made on first use and
 * kept by handle.
 */
#include "daily/DailyMenuHooks.h"

#include <chrono>

#include "daily/DailyGiftPrefabs.h"
#include "daily/DailyQuestEvents.h"
#include "daily/DailyQuestInterface.h"
#include "daily/DailyQuestPrefabs.h"
#include "daily/DailyQuests.h"
#include "daily/DailyRewards.h"
#include "daily/DailyRewardsInterface.h"
#include "daily/PopupDailyGift.h"
#include "frontend/menu/MainMenu.h"
#include "frontend/profile/Menu_TabProfile.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/device/DeviceClock.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace Tonvale {

namespace {

// Adds the device's offset before cutting to days, so the day changes at local midnight. At an
// offset of 7200 seconds, 23:00 UTC on day 100 is 01:00 local time and gives 101. Flooring keeps
// times before the epoch on the right day: one second before it is day -1, not 0.
int LocalDay(TimePoint t) {
    const auto local = t.time_since_epoch() + std::chrono::seconds(Engine::DeviceClock::LocalOffsetSeconds(t));
    return static_cast<int>(std::chrono::floor<std::chrono::days>(local).count());
}

// The badges pass through here every frame, so an object already in the wanted state is left
// alone. A null object is accepted.
void SetActive(Engine::GameObject* object, bool active) {
    if (object && object->activeSelf() != active) object->SetActive(active);
}

// A button of the menu that opens one of the daily panels.
void OnClick(Engine::Button* button, Engine::Handle<DailyMenuHooks> self, void (DailyMenuHooks::*open)()) {
    if (!button) return;
    // The listener keeps a handle instead of this, so a tap after the hooks are gone does nothing.
    button->onClick.Subscribe([self, open] {
        if (DailyMenuHooks* hooks = self.Get()) (hooks->*open)();
    });
}

// Makes the popup when held is empty and returns the held one on later calls. The result is null
// when nothing could be made or the prefab carries no P, so callers test it.
template <class P>
P* MakePopup(Engine::Handle<P>& held, const char* prefab, Engine::Transform* parent) {
    if (!held)
        if (Engine::GameObject* made = Engine::Resources::Instantiate(prefab, parent)) held = made->GetComponent<P>();
    return held.Get();
}

}  // namespace

void DailyMenuHooks::Register() {
    Engine::Resources::RegisterPrefab(kPopupDailyGiftPrefab, BuildPopupDailyGift);
    Engine::Resources::RegisterPrefab(kDailyQuestInterfacePrefab, BuildDailyQuestInterface);
    Engine::Resources::RegisterPrefab(kItemDailyQuestUIPrefab, BuildItemDailyQuestUI);
    Engine::Resources::RegisterPrefab(kDailyRewardsInterfacePrefab, BuildDailyRewardsInterface);
    Engine::Resources::RegisterPrefab(kItemDailyRewardsUIPrefab, BuildItemDailyRewardsUI);
    DailyQuestEvents::Install();
    // The token outlives the call: running Register again replaces the scene listener instead of
    // adding a second one.
    static Engine::EventToken token = 0;
    Engine::SceneManager::sceneLoaded.Unsubscribe(token);
    token = Engine::SceneManager::sceneLoaded.Subscribe([](Engine::Scene&, Engine::LoadSceneMode) {
        DailyQuests::instance();
        MainMenu* found = Engine::World::FindObjectOfType<MainMenu>();
        // Scenes without a main menu are left alone, and a menu that already has the hooks does
        // not get them twice.
        if (!found || found->gameObject().GetComponent<DailyMenuHooks>()) return;
        // menu has to be set before Start runs, because Start wires the buttons through it.
        found->gameObject().AddComponent<DailyMenuHooks>().menu = found;
    });
}

void DailyMenuHooks::Start() {
    DailyRewards* model = DailyRewards::instance();
    if (!model) return;
    Engine::Handle<DailyMenuHooks> self(this);
    // The gift badge only marks the profile tab button: while it shows, a tap on that button opens
    // the gift over the profile tab.
    if (menu)
        OnClick(menu->tabs[static_cast<int>(MenuTab::PROFILE)].button.Get(), self, &DailyMenuHooks::OpenWaitingGift);
    if (menu) OnClick(menu->dailyQuestButton.Get(), self, &DailyMenuHooks::OpenQuests);
    // The event reports changes from here on, so the present value is copied by hand; otherwise a
    // gift already waiting would show no badge until the next event. The quest flag below is
    // handled the same way.
    haveReward_ = DailyRewards::isHaveReward;
    haveToken_ = DailyRewards::OnHaveReward.Subscribe([self](bool have) {
        if (DailyMenuHooks* hooks = self.Get()) hooks->haveReward_ = have;
    });
    haveQuest_ = DailyQuests::isHaveQuestToClaim;
    questToken_ = DailyQuests::OnHaveQuestToClaim.Subscribe([self](bool have) {
        if (DailyMenuHooks* hooks = self.Get()) hooks->haveQuest_ = have;
    });
    // The model may have finished its setup before this menu existed, in which case waiting for
    // the event could miss it. A setup that ends in an error does not open the popup.
    if (model->isInitialized) {
        OpenOnArrival();
    } else {
        initToken_ = model->onInitialize.Subscribe([self](bool error, const std::string&) {
            if (DailyMenuHooks* hooks = self.Get(); hooks && !error) hooks->OpenOnArrival();
        });
    }
}

// The two flag events are static and outlive this menu, so their listeners have to be removed
// here. HasInstance is asked first so that closing the menu does not create a model.
void DailyMenuHooks::OnDestroy() {
    DailyRewards::OnHaveReward.Unsubscribe(haveToken_);
    DailyQuests::OnHaveQuestToClaim.Unsubscribe(questToken_);
    if (DailyRewards* model = DailyRewards::HasInstance() ? DailyRewards::instance() : nullptr)
        model->onInitialize.Unsubscribe(initToken_);
}

void DailyMenuHooks::OpenOnArrival() {
    if (arrived_) return;
    // Set before the tests below, so arrival is judged once per menu: a gift that comes due later
    // shows its badge but does not open the popup by itself.
    arrived_ = true;
    DailyRewards* model = DailyRewards::instance();
    if (!model || !DailyRewards::isHaveReward) return;
    const int today = LocalDay(model->ShiftedNow());
    // The default -1 stands for no stored day. With 19000 stored, the popup stays shut for the
    // rest of day 19000 and may open again on 19001. A day without a waiting gift is not stored,
    // so it does not use up the opening.
    if (today == Engine::PlayerPrefs::GetInt(kAutoOpenDayKey, -1)) return;
    Engine::PlayerPrefs::SetInt(kAutoOpenDayKey, static_cast<int>(today));
    Engine::PlayerPrefs::Save();
    OpenPopup();
}

void DailyMenuHooks::OpenPopup() {
    MainMenu* owner = menu.Get();
    // The popup becomes a sibling of the menu, under the same parent, not its child.
    PopupDailyGift* p = owner ? MakePopup(popup, kPopupDailyGiftPrefab, owner->transform().parent()) : nullptr;
    if (p && !p->isOpen) p->Open();
}

void DailyMenuHooks::OpenWaitingGift() {
    if (haveReward_) OpenPopup();
}

void DailyMenuHooks::OpenQuests() {
    MainMenu* owner = menu.Get();
    DailyQuestInterface* p = owner ? MakePopup(questPanel, kDailyQuestInterfacePrefab, owner->transform().parent())
                                   : nullptr;
    if (p && !p->isOpen) p->Open();
}

void DailyMenuHooks::ApplyBadges() {
    MainMenu* owner = menu.Get();
    if (owner) {
        SetActive(owner->dailyGiftBadge.Get(), haveReward_);
        SetActive(owner->dailyQuestBadge.Get(), haveQuest_);
    }
    Menu_TabProfile* tab = filledTab_.Get();
    // Until a profile tab with a container turns up, the search repeats each frame. The early
    // return skips just the tab's badges, as the menu's are already set above.
    if (!tab) {
        tab = Engine::World::FindObjectOfType<Menu_TabProfile>();
        Engine::RectTransform* container = tab ? tab->dailyRewardContainer.Get() : nullptr;
        Engine::RectTransform* layer = owner ? Engine::RectTransform::Of(owner->gameObject()) : nullptr;
        if (!container || !layer) return;
        BuildTabDailyGift(*container, *layer);
        OnClick(tab->dailyQuestButton.Get(), Engine::Handle<DailyMenuHooks>(this), &DailyMenuHooks::OpenQuests);
        // Remembered last, once the page is built and wired, so the same tab is not filled twice.
        // When the handle empties, the next tab found is filled in turn.
        filledTab_ = tab;
    }
    SetActive(tab->dailyRewardBadge.Get(), haveReward_);
    SetActive(tab->dailyQuestBadge.Get(), haveQuest_);
}

void DailyMenuHooks::CheckDays() {
    // The menu keeps the daily clocks running, so a gift coming due or a new quest set while the
    // player is here shows at once (checked at most once a second).
    const bool due = Engine::Time::unscaledTime() >= nextCheck_;
    // Both systems share this one test. A check at 10.0 seconds puts the next at 11.0; frames in
    // between only move the clocks.
    if (due) nextCheck_ = Engine::Time::unscaledTime() + 1.0;
    if (DailyRewards* model = DailyRewards::HasInstance() ? DailyRewards::instance() : nullptr;
        model && model->isInitialized) {
        model->TickTime();
        if (due && model->IsCheckStale()) model->CheckRewards();  // the badges follow its OnHaveReward
    }
    if (DailyQuests* quests = DailyQuests::HasInstance() ? DailyQuests::instance() : nullptr;
        quests && quests->isInitialized) {
        quests->TickTime();
        if (due && quests->GetTimeDifference() <= TimeSpan::zero()) quests->CheckQuests();
    }
}

void DailyMenuHooks::LateUpdate() {
    // Checks come before badges, so a flag changed by a check shows in the same frame.
    CheckDays();
    ApplyBadges();
}

}  // namespace Tonvale
