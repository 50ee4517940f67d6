/*
 * Turns the model's last check into what the gift tab and popup show, and carries their taps back
 * to the model. Each frame goes through Recheck::Tick, which moves the clock on and asks for a
 * check, a draw or nothing; drawing reads the day states into the cells and the countdown text.
 * Callbacks that run later hold the model and buttons by handle and look them up again before use.
 */
#include "daily/DailyGiftViews.h"

#include <algorithm>
#include <chrono>

#include "daily/DailyGiftPayout.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "player/Localization.h"
#include "services/Base.h"
#include "services/ads/AdsController.h"
#include "services/ads/PopupLoadingAds.h"

namespace Tonvale::DailyGiftViews {

// In a consecutive chain the day to claim is tested first, so it wins over the comparison with
// lastReward. With lastReward 2 and availableReward 3, days 1 and 2 are claimed, day 3 can be
// claimed, and day 4 onward is not open yet.
DailyRewardState DayState(const DailyRewards& model, int day) {
    if (model.isNeedLoginContinous)
        return day == model.availableReward ? DailyRewardState::UNCLAIMED_AVAILABLE
               : day > model.lastReward     ? DailyRewardState::UNCLAIMED_UNAVAILABLE
                                            : DailyRewardState::CLAIMED;
    // Day 1 is element 0. A day below 1 or past the end of the list counts as unavailable instead
    // of being read outside it.
    const size_t index = static_cast<size_t>(day - 1);
    return day >= 1 && index < model.stateRewards.size() ? model.stateRewards[index]
                                                         : DailyRewardState::UNCLAIMED_UNAVAILABLE;
}

bool RefreshCells(const DailyRewards& model, std::vector<Engine::Handle<ItemDailyReward>>& cells) {
    bool ready = false;
    for (auto& handle : cells) {
        ItemDailyReward* cell = handle.Get();
        if (!cell) continue;
        const DailyRewardState state = DayState(model, cell->day);
        // No early exit once a ready day is found: the cells after it need their state drawn too.
        cell->Refresh(state);
        ready = ready || state == DailyRewardState::UNCLAIMED_AVAILABLE;
    }
    return ready;
}

std::string NextGiftText(const DailyRewards& model) {
    // An overdue gift would give a negative time, so the countdown stops at zero.
    const TimeSpan left = std::max(model.GetTimeDifference(), TimeSpan::zero());
    return Localization::Text(kTextNextGiftIn) + " " + DailyRewards::GetFormattedTime(left);
}

void PayOut(const DailyRewards& model, int day, const std::vector<Engine::Handle<ItemDailyReward>>& cells,
            Engine::RectTransform* layer, bool withSounds) {
    const ItemDailyRewards& gift = model.GetReward(day);
    // Payment does not depend on the flight: without a live cell or a layer the gift is still
    // paid, just not animated.
    PayDailyGift(gift, withSounds);
    const size_t index = static_cast<size_t>(day - 1);
    ItemDailyReward* cell = index < cells.size() ? cells[index].Get() : nullptr;
    Engine::RectTransform* from = cell ? Engine::RectTransform::Of(cell->gameObject()) : nullptr;
    if (from && layer) FlyGiftToCurrencyBar(gift, *from, *layer);
}

bool Recheck::Check(DailyRewards& model) {
    // A listener of CheckRewards may refresh this view and land here again; the flag turns that
    // nested call away. It belongs to this object, so it does not hold back another view's check.
    if (checking_) return false;
    checking_ = true;
    model.CheckRewards();
    checking_ = false;
    return true;
}

Recheck::Need Recheck::Tick(DailyRewards& model) const {
    // The clock moves first because the staleness test below depends on it.
    model.TickTime();
    // A day came (or the clock moved) since the last check: check once more.
    if (model.IsCheckStale()) return Need::Check;
    // If this view drew check 4 and the count is now 5, it has to draw again. The starting value
    // -1 differs from any count of 0 or more, so a new view draws.
    return drawnCheck_ != model.CheckCount() ? Need::Draw : Need::Nothing;
}

DailyRewards* FindModel(Engine::GameObject& view) {
    if (DailyRewards* own = view.GetComponent<DailyRewards>()) return own;
    return DailyRewards::instance();
}

void ReclaimForVideo(Engine::Button& button, std::function<void()> claim) {
    if (!button.interactable) return;  // a request for it is under way
    // The disabled button doubles as the lock against a second request, so the answer must release
    // it.
    button.interactable = false;
    Engine::Handle<Engine::Button> tapped(&button);
    auto answer = [tapped, claim](bool ready) {
        if (ready && AdsController::isHadRewarded()) {
            AdsController::ShowRewardedVideo({}, {});
            if (claim) claim();
        }
        // Reached whether or not a video was ready. The handle covers a button destroyed while the
        // request was waiting.
        if (Engine::Button* b = tapped.Get()) b->interactable = true;
    };
    if (PopupLoadingAds* ads = PopupLoadingAds::Instance())
        ads->RequestRewardedVideo(answer);
    else
        answer(false);  // no waiting popup in this scene: the day stays missed
}

void WireDebugControls(const DebugControls& controls, Engine::Handle<DailyRewards> model,
                       std::function<void()> refresh) {
    const bool debug = Base::IS_DEBUG();
    if (Engine::GameObject* panel = controls.panelDebug.Get()) panel->SetActive(debug);
    if (!debug) return;
    using Action = void (*)(DailyRewards&);
    const std::array<std::pair<const Engine::Handle<Engine::Button>*, Action>, 4> actions{{
        {&controls.buttonAdvanceDay, [](DailyRewards& m) { m.debugTime += std::chrono::hours(24); }},
        {&controls.buttonAdvanceHour, [](DailyRewards& m) { m.debugTime += std::chrono::hours(1); }},
        {&controls.buttonReset,
         [](DailyRewards& m) {
             // The shifted hours are cleared along with the chain. They add up otherwise: two taps
             // on the day button and one on the hour button put the clock 49 hours ahead.
             m.Reset();
             m.debugTime = TimeSpan::zero();
             m.lastRewardTime = TimePoint::min();
         }},
        {&controls.buttonReloadScene,
         [](DailyRewards&) {
             if (Engine::Scene* scene = Engine::SceneManager::GetActiveScene())
                 Engine::SceneManager::LoadScene(scene->name());
         }},
    }};
    for (const auto& [button, action] : actions)
        if (Engine::Button* b = button->Get())
            b->onClick.Subscribe([model, refresh, action = action] {
                if (DailyRewards* m = model.Get()) {
                    action(*m);
                    if (refresh) refresh();
                }
            });
}

}  // namespace Tonvale::DailyGiftViews
