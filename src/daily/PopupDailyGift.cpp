/*
 * Runs the gift popup over a DailyRewards model. OnCreated finds the model and wires the buttons,
 * Show fills and draws the cells before the popup appears, and Update follows the clock each
 * frame. Cell taps and the claim button meet in OnClickDay, where the cell's state picks between
 * claiming, the panel of days and nothing. A claim comes back as the model's event to
 * OnClaimPrize, which pays only while claiming_ is up.
 */
#include "daily/PopupDailyGift.h"

#include "daily/DailyGiftViews.h"
#include "daily/DailyRewardsInterface.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/Base.h"

namespace Tonvale {

void PopupDailyGift::OnCreated() {
    Popup::OnCreated();
    // Found before the debug controls are wired, since they are handed this handle. OnEnable
    // subscribes to nothing while it is null.
    dailyRewards = DailyGiftViews::FindModel(gameObject());
    Engine::Handle<PopupDailyGift> me(this);
    DailyGiftViews::WireDebugControls(debug, dailyRewards, [me] {
        if (PopupDailyGift* p = me.Get()) p->RefreshItems();
    });
    if (Engine::Button* close = buttonClose.Get()) {
        Engine::Handle<PopupDailyGift> self(this);
        close->onClick.Subscribe([self] {
            if (PopupDailyGift* p = self.Get()) p->Hide();
        });
    }
    if (Engine::GameObject* claim = buttonClaim.Get())
        if (Engine::Button* button = claim->GetComponent<Engine::Button>()) {
            Engine::Handle<PopupDailyGift> self(this);
            button->onClick.Subscribe([self] {
                // Acts as a tap on the cell of the day that is available at that moment. If
                // availableReward names no cell, OnClickDay returns without claiming.
                if (PopupDailyGift* p = self.Get())
                    if (DailyRewards* model = p->dailyRewards.Get()) p->OnClickDay(model->availableReward);
            });
        }
}

void PopupDailyGift::OnEnable() {
    DailyRewards* model = dailyRewards.Get();
    if (!model) return;
    Engine::Handle<PopupDailyGift> self(this);
    // OnDisable needs both tokens to take these listeners off again; otherwise each enable would
    // add another pair and one claim would be handled several times.
    claimToken_ = model->onClaimPrize.Subscribe([self](int day) {
        if (PopupDailyGift* p = self.Get()) p->OnClaimPrize(day);
    });
    initToken_ = model->onInitialize.Subscribe([self](bool error, const std::string& message) {
        if (PopupDailyGift* p = self.Get()) p->OnInitialize(error, message);
    });
}

void PopupDailyGift::OnDisable() {
    if (DailyRewards* model = dailyRewards.Get()) {
        model->onClaimPrize.Unsubscribe(claimToken_);
        model->onInitialize.Unsubscribe(initToken_);
    }
}

void PopupDailyGift::Start() {
    // Show makes the same two calls. Whichever runs first with a model fills the cells, and
    // itemsMade_ turns the other InitItems into a no-op.
    InitItems();
    RefreshItems();
}

void PopupDailyGift::InitItems() {
    DailyRewards* model = dailyRewards.Get();
    // The flag is raised only past the model test, so a call without a model does not use up the
    // one filling. It also keeps each cell button at a single subscription.
    if (!model || itemsMade_) return;
    itemsMade_ = true;
    for (size_t i = 0; i < items.size() && i < model->rewards.size(); ++i) {
        ItemDailyReward* cell = items[i].Get();
        if (!cell) continue;
        // Gifts are indexed from 0 and days from 1, so rewards[0] is day 1. The lambda copies the
        // number, which gives each button its own day.
        const int day = static_cast<int>(i) + 1;
        cell->Initialize(model->rewards[i], day);
        if (Engine::Button* button = cell->button.Get()) {
            Engine::Handle<PopupDailyGift> self(this);
            button->onClick.Subscribe([self, day] {
                if (PopupDailyGift* p = self.Get()) p->OnClickDay(day);
            });
        }
    }
}

void PopupDailyGift::RefreshItems() {
    DailyRewards* model = dailyRewards.Get();
    // Check may refuse the drawing; the popup then keeps its last picture, countdown included.
    if (!model || !recheck_.Check(*model)) return;
    DrawCells();
    ShowCountdown();
}

void PopupDailyGift::DrawCells() {
    DailyRewards* model = dailyRewards.Get();
    if (!model) return;
    // Follow can reach DrawCells without RefreshItems, so the report to recheck_ belongs here.
    recheck_.Drew(*model);
    readyToClaim = DailyGiftViews::RefreshCells(*model, items);
    if (Engine::GameObject* claim = buttonClaim.Get()) claim->SetActive(readyToClaim);
    // The countdown takes the claim button's turn: exactly one of the two is active after a
    // drawing. ShowCountdown only writes the text and relies on this for visibility.
    if (Engine::Text* countdown = textCountdown.Get()) countdown->gameObject().SetActive(!readyToClaim);
}

// Of the two callbacks, RefreshItems passes through Check and DrawCells goes straight to drawing.
// The countdown text follows in either case.
void PopupDailyGift::CheckTimeDifference() {
    DailyRewards* model = dailyRewards.Get();
    if (!model) return;
    // The countdown then runs to the next day of the chain whatever a check found.
    recheck_.Follow(
        *model, [this] { RefreshItems(); }, [this] { DrawCells(); });
    ShowCountdown();
}

void PopupDailyGift::ShowCountdown() {
    DailyRewards* model = dailyRewards.Get();
    if (readyToClaim || !model) return;
    if (Engine::Text* countdown = textCountdown.Get()) countdownText_.Show(*countdown, model->GetTimeDifference());
}

void PopupDailyGift::Update() { CheckTimeDifference(); }

void PopupDailyGift::OnClickDay(int day) {
    const size_t index = static_cast<size_t>(day - 1);
    // Testing day >= 1 first keeps the wrapped index of day 0 away from items. With seven cells,
    // days 1 to 7 pass and day 8 gives null.
    ItemDailyReward* cell = day >= 1 && index < items.size() ? items[index].Get() : nullptr;
    DailyRewards* model = dailyRewards.Get();
    if (!cell || !model) return;
    // The state held by the cell decides, so a tap is answered by what was last drawn.
    switch (cell->state) {
        case DailyRewardState::UNCLAIMED_AVAILABLE:
            // Raised around the call alone: an onClaimPrize event that arrives outside it is
            // ignored by this popup.
            claiming_ = true;
            model->ClaimPrize();
            claiming_ = false;
            // DrawCells recomputes this from the model, but Check may refuse the drawing, and the
            // claimed gift must not stay marked as ready.
            readyToClaim = false;
            RefreshItems();
            break;
        case DailyRewardState::UNCLAIMED_MISSED:
            Engine::Debug::Log("Have to handle");
            if (model->isCanReclaimMissedDay) {
                // The panel of days offers the video for it.
                Engine::Handle<PopupDailyGift> self(this);
                DailyRewardsInterface::OpenFor(transform().parent(), day, [self] {
                    if (PopupDailyGift* p = self.Get()) p->RefreshItems();
                });
            }
            break;
        case DailyRewardState::CLAIMED: Engine::Debug::Log("Not clickable!"); break;
        case DailyRewardState::UNCLAIMED_UNAVAILABLE: break;
    }
}

void PopupDailyGift::OnClaimPrize(int day) {
    if (!claiming_) return;  // another view's claim: that view pays
    if (DailyRewards* model = dailyRewards.Get()) DailyGiftViews::PayOut(*model, day, items, flightLayer.Get(), false);
}

void PopupDailyGift::OnInitialize(bool error, const std::string& /*message*/) {
    // After an error the cells stay as last drawn.
    if (!error) RefreshItems();
}

void PopupDailyGift::Show(Callback onShown) {
    if (Engine::GameObject* panel = debug.panelDebug.Get()) panel->SetActive(Base::IS_DEBUG());
    // Done before the base class shows the popup, so that it does not open on the states of its
    // previous showing when Check allows a drawing.
    InitItems();
    RefreshItems();
    Popup::Show(std::move(onShown));
}

void PopupDailyGift::Hide(Callback onHidden) {
    if (Engine::GameObject* panel = debug.panelDebug.Get()) panel->SetActive(false);
    Popup::Hide(std::move(onHidden));
}

}  // namespace Tonvale
