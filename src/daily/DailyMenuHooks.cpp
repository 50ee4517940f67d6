#include "daily/DailyMenuHooks.h"

#include <chrono>

#include "daily/DailyGiftPrefabs.h"
#include "daily/DailyRewards.h"
#include "daily/PopupDailyGift.h"
#include "frontend/MainMenu.h"
#include "frontend/Menu_TabProfile.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/device/DeviceClock.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace Tonvale {

namespace {

long long LocalDay(TimePoint t) {
    const auto local = t.time_since_epoch() + std::chrono::seconds(Engine::DeviceClock::LocalOffsetSeconds(t));
    return std::chrono::floor<std::chrono::days>(local).count();
}

void SetActive(Engine::GameObject* object, bool active) {
    if (object && object->activeSelf() != active) object->SetActive(active);
}

}  // namespace

void DailyMenuHooks::Register() {
    Engine::Resources::RegisterPrefab(kPopupDailyGiftPrefab, BuildPopupDailyGift);
    static Engine::EventToken token = 0;
    Engine::SceneManager::sceneLoaded.Unsubscribe(token);
    token = Engine::SceneManager::sceneLoaded.Subscribe([](Engine::Scene&, Engine::LoadSceneMode) {
        MainMenu* found = Engine::World::FindObjectOfType<MainMenu>();
        if (!found || found->gameObject().GetComponent<DailyMenuHooks>()) return;
        found->gameObject().AddComponent<DailyMenuHooks>().menu = found;
    });
}

void DailyMenuHooks::Start() {
    DailyRewards* model = DailyRewards::instance();
    if (!model) return;
    Engine::Handle<DailyMenuHooks> self(this);
    // A tap on the menu's gift badge opens the popup.
    if (Engine::GameObject* badge = menu ? menu->dailyGiftBadge.Get() : nullptr) {
        Engine::Button* button = badge->GetComponent<Engine::Button>();
        if (!button) button = &badge->AddComponent<Engine::Button>();
        button->onClick.Subscribe([self] {
            if (DailyMenuHooks* hooks = self.Get()) hooks->OpenPopup();
        });
    }
    haveReward_ = DailyRewards::isHaveReward;
    haveToken_ = DailyRewards::OnHaveReward.Subscribe([self](bool have) {
        if (DailyMenuHooks* hooks = self.Get()) hooks->haveReward_ = have;
    });
    if (model->isInitialized) {
        OpenOnArrival();
    } else {
        initToken_ = model->onInitialize.Subscribe([self](bool error, const std::string&) {
            if (DailyMenuHooks* hooks = self.Get(); hooks && !error) hooks->OpenOnArrival();
        });
    }
}

void DailyMenuHooks::OnDestroy() {
    DailyRewards::OnHaveReward.Unsubscribe(haveToken_);
    if (DailyRewards* model = DailyRewards::HasInstance() ? DailyRewards::instance() : nullptr)
        model->onInitialize.Unsubscribe(initToken_);
}

void DailyMenuHooks::OpenOnArrival() {
    if (arrived_) return;
    arrived_ = true;
    DailyRewards* model = DailyRewards::instance();
    if (!model || !DailyRewards::isHaveReward) return;
    const long long today = LocalDay(model->ShiftedNow());
    if (today == lastAutoOpenDay) return;
    lastAutoOpenDay = today;
    OpenPopup();
}

void DailyMenuHooks::OpenPopup() {
    MainMenu* owner = menu.Get();
    if (!owner) return;
    if (!popup) {
        Engine::GameObject* made = Engine::Resources::Instantiate(kPopupDailyGiftPrefab, owner->transform().parent());
        if (made) popup = made->GetComponent<PopupDailyGift>();
    }
    if (PopupDailyGift* p = popup.Get(); p && !p->isOpen) p->Open();
}

void DailyMenuHooks::ApplyBadges() {
    MainMenu* owner = menu.Get();
    if (owner) SetActive(owner->dailyGiftBadge.Get(), haveReward_);
    Menu_TabProfile* tab = filledTab_.Get();
    if (!tab) {
        tab = Engine::World::FindObjectOfType<Menu_TabProfile>();
        Engine::RectTransform* container = tab ? tab->dailyRewardContainer.Get() : nullptr;
        Engine::RectTransform* layer = owner ? Engine::RectTransform::Of(owner->gameObject()) : nullptr;
        if (!container || !layer) return;
        BuildTabDailyGift(*container, *layer);
        filledTab_ = tab;
    }
    SetActive(tab->dailyRewardBadge.Get(), haveReward_);
}

void DailyMenuHooks::LateUpdate() {
    // The menu keeps the chain's clock running, so a gift coming due while the player is here
    // lights the badges (checked at most once a second).
    if (DailyRewards* model = DailyRewards::HasInstance() ? DailyRewards::instance() : nullptr;
        model && model->isInitialized) {
        model->TickTime();
        if (!haveReward_ && Engine::Time::unscaledTime() >= nextCheck_ &&
            model->GetTimeDifference() <= TimeSpan::zero()) {
            nextCheck_ = Engine::Time::unscaledTime() + 1.0;
            model->CheckRewards();
        }
    }
    ApplyBadges();
}

}  // namespace Tonvale
