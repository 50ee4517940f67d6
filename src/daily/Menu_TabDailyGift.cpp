/*
 * Runs the gift page on top of a DailyRewards model. Awake finds the model and wires the buttons,
 * OnEnable subscribes to its events, fills the cells once and draws them, and Update follows the
 * clock each frame. A claim leaves through OnClickClaim and returns as the model's event to
 * OnClaimPrize. Drawing is gated by recheck_, which is also told of each drawing.
 */
#include "daily/Menu_TabDailyGift.h"

#include "daily/DailyGiftViews.h"
#include "daily/DailyRewardsInterface.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Tonvale {

void Menu_TabDailyGift::Awake() {
    dailyRewards = DailyGiftViews::FindModel(gameObject());
    Engine::Handle<Menu_TabDailyGift> me(this);
    DailyGiftViews::WireDebugControls(debug, dailyRewards, [me] {
        if (Menu_TabDailyGift* tab = me.Get()) tab->RefreshItems();
    });
    if (Engine::Button* claim = buttonClaim.Get()) {
        Engine::Handle<Menu_TabDailyGift> self(this);
        claim->onClick.Subscribe([self] {
            if (Menu_TabDailyGift* tab = self.Get()) tab->OnClickClaim();
        });
    }
}

void Menu_TabDailyGift::OnEnable() {
    DailyRewards* model = dailyRewards.Get();
    if (!model) return;
    Engine::Handle<Menu_TabDailyGift> self(this);
    // The tokens let OnDisable remove exactly these listeners. Each enable adds a new pair, so
    // without the removal one claim would run OnClaimPrize once per earlier enable.
    claimToken_ = model->onClaimPrize.Subscribe([self](int day) {
        if (Menu_TabDailyGift* tab = self.Get()) tab->OnClaimPrize(day);
    });
    initToken_ = model->onInitialize.Subscribe([self](bool error, const std::string& message) {
        if (Menu_TabDailyGift* tab = self.Get()) tab->OnInitialize(error, message);
    });
    InitItems();
    RefreshItems();
}

void Menu_TabDailyGift::OnDisable() {
    if (DailyRewards* model = dailyRewards.Get()) {
        model->onClaimPrize.Unsubscribe(claimToken_);
        model->onInitialize.Unsubscribe(initToken_);
    }
}

void Menu_TabDailyGift::InitItems() {
    DailyRewards* model = dailyRewards.Get();
    if (!model || itemsMade_) return;
    // Set only once a model is there, so a later call can still fill the cells. After that,
    // enabling the page again must not subscribe the cell buttons a second time.
    itemsMade_ = true;
    Engine::Handle<Menu_TabDailyGift> self(this);
    // The shorter list sets the end: seven cells and five gifts fill days 1 to 5.
    for (size_t i = 0; i < items.size() && i < model->rewards.size(); ++i) {
        ItemDailyReward* cell = items[i].Get();
        if (!cell) continue;
        const int day = static_cast<int>(i) + 1;
        cell->Initialize(model->rewards[i], day);
        if (Engine::Button* button = cell->button.Get())
            button->onClick.Subscribe([self, day] {
                if (Menu_TabDailyGift* tab = self.Get()) tab->OnClickDay(day);
            });
    }
}

void Menu_TabDailyGift::OnClickDay(int day) {
    // The page claims today's gift with its button; a missed day opens the panel of days, which
    // offers the video for it.
    DailyRewards* model = dailyRewards.Get();
    // Day 0 wraps to a huge index here, but the day >= 1 test below comes first, so items is never
    // read with it.
    const size_t index = static_cast<size_t>(day - 1);
    ItemDailyReward* cell = day >= 1 && index < items.size() ? items[index].Get() : nullptr;
    if (!model || !cell || cell->state != DailyRewardState::UNCLAIMED_MISSED || !model->isCanReclaimMissedDay) return;
    Engine::Handle<Menu_TabDailyGift> self(this);
    Engine::RectTransform* layer = flightLayer.Get();  // the menu's full-screen layer
    // The panel becomes a sibling of the flight layer, or gets a null parent when there is no
    // layer. The callback redraws this page through the usual gate.
    DailyRewardsInterface::OpenFor(layer ? layer->transform().parent() : nullptr, day, [self] {
        if (Menu_TabDailyGift* tab = self.Get()) tab->RefreshItems();
    });
}

void Menu_TabDailyGift::RefreshItems() {
    DailyRewards* model = dailyRewards.Get();
    // When Check refuses, the cells, the button and the countdown all stay as they were.
    if (!model || !recheck_.Check(*model)) return;
    DrawCells();
    ShowCountdown();
}

void Menu_TabDailyGift::DrawCells() {
    DailyRewards* model = dailyRewards.Get();
    if (!model) return;
    // Reported here rather than in RefreshItems, because Follow can also call DrawCells directly.
    recheck_.Drew(*model);
    readyToClaim = DailyGiftViews::RefreshCells(*model, items);
    if (Engine::Button* claim = buttonClaim.Get()) claim->gameObject().SetActive(readyToClaim);
}

// Follow gets two ways to draw: RefreshItems, which asks Check first, and DrawCells, which does
// not. The countdown is updated afterwards even if neither ran.
void Menu_TabDailyGift::CheckTimeDifference() {
    DailyRewards* model = dailyRewards.Get();
    if (!model) return;
    // The countdown then runs to the next day of the chain whatever a check found.
    recheck_.Follow(
        *model, [this] { RefreshItems(); }, [this] { DrawCells(); });
    ShowCountdown();
}

void Menu_TabDailyGift::ShowCountdown() {
    DailyRewards* model = dailyRewards.Get();
    // The group shows exactly when no gift is ready; while one is, the remaining time is not
    // worked out.
    if (Engine::GameObject* group = countdownGroup.Get()) group->SetActive(!readyToClaim);
    if (readyToClaim || !model) return;
    timeLeft = model->GetTimeDifference();
    if (Engine::Text* countdown = textCountdown.Get()) countdownText_.Show(*countdown, model->GetTimeDifference());
}

void Menu_TabDailyGift::Update() { CheckTimeDifference(); }

void Menu_TabDailyGift::OnClickClaim() {
    if (DailyRewards* model = dailyRewards.Get()) {
        // The flag is up only during the call, so OnClaimPrize pays only for an event raised
        // before ClaimPrize returns.
        claiming_ = true;
        model->ClaimPrize();
        claiming_ = false;
    }
    // Cleared first so that a refresh refused by Check still leaves no gift marked as waiting. If
    // the cells are drawn, DrawCells sets the value again from the model.
    readyToClaim = false;
    RefreshItems();
}

void Menu_TabDailyGift::OnClaimPrize(int day) {
    if (!claiming_) return;  // another view's claim: that view pays
    if (DailyRewards* model = dailyRewards.Get()) DailyGiftViews::PayOut(*model, day, items, flightLayer.Get(), true);
}

void Menu_TabDailyGift::OnInitialize(bool error, const std::string& /*message*/) {
    if (!error) RefreshItems();
}

}  // namespace Tonvale
