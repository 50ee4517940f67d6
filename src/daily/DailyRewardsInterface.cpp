/*
 * Runs the panel that lists the chain's days and claims them through the shared DailyRewards
 * model. Opening builds the cells once, has the model check, draws each cell from the result and
 * then selects the requested day. A claim goes from a button to the model, which raises
 * onClaimPrize back into this panel; there the gift is paid and shown, and afterwards the cells
 * are redrawn and the opener is told. Each frame the panel compares its last drawn check with the
 * model's and redraws when they differ.
 */
#include "daily/DailyRewardsInterface.h"

#include "daily/DailyGiftPayout.h"
#include "daily/DailyTexts.h"
#include "daily/ItemDailyReward.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/Localization.h"
#include "services/ads/AdsController.h"

namespace Tonvale {

namespace {

// Skips null parts and parts already in the wanted state, so callers can pass unset handles and
// call it often.
void SetActive(Engine::Component* part, bool active) {
    if (part && part->gameObject().activeSelf() != active) part->gameObject().SetActive(active);
}

}  // namespace

// The callbacks hold a Handle and look the panel up when they run, doing nothing if it no longer
// resolves. A raw this would dangle if a callback outlived the panel.
void DailyRewardsInterface::OnCreated() {
    Popup::OnCreated();
    if (!dailyRewards) dailyRewards = DailyGiftViews::FindModel(gameObject());
    Engine::Handle<DailyRewardsInterface> self(this);
    auto wire = [self](const Engine::Handle<Engine::Button>& handle, void (DailyRewardsInterface::*action)()) {
        if (Engine::Button* button = handle.Get())
            button->onClick.Subscribe([self, action] {
                if (DailyRewardsInterface* panel = self.Get()) (panel->*action)();
            });
    };
    wire(buttonClaim, &DailyRewardsInterface::OnClickClaim);
    wire(buttonWatchVideo, &DailyRewardsInterface::OnClickWatchVideo);
    wire(buttonClose, &DailyRewardsInterface::Hide);
    wire(btnCloseWindow, &DailyRewardsInterface::Hide);
    wire(btnCloseReward, &DailyRewardsInterface::CloseReward);
    DailyGiftViews::WireDebugControls(debug, dailyRewards, [self] {
        if (DailyRewardsInterface* panel = self.Get()) panel->UpdateUI();
    });
    if (Engine::GameObject* reward = panelReward.Get()) reward->SetActive(false);
}

// The payout hangs on this subscription: ClaimPrize itself only raises the event. OnDisable drops
// the token, so enabling the panel again does not subscribe it twice and pay twice.
void DailyRewardsInterface::OnEnable() {
    Engine::Handle<DailyRewardsInterface> self(this);
    if (DailyRewards* model = dailyRewards.Get())
        claimToken_ = model->onClaimPrize.Subscribe([self](int day) {
            if (DailyRewardsInterface* panel = self.Get()) panel->OnClaimPrize(day);
        });
}

void DailyRewardsInterface::OnDisable() {
    if (DailyRewards* model = dailyRewards.Get()) model->onClaimPrize.Unsubscribe(claimToken_);
}

// Does nothing once cells exist, so later openings reuse them. If a cell cannot be made the loop
// stops, keeping those already built.
void DailyRewardsInterface::MakeCells() {
    DailyRewards* model = dailyRewards.Get();
    Engine::RectTransform* parent = grid.Get();
    if (!model || !parent || !cells.empty()) return;
    Engine::Handle<DailyRewardsInterface> self(this);
    for (int day = 1; day <= static_cast<int>(model->rewards.size()); ++day) {
        Engine::GameObject* made = Engine::Resources::Instantiate(cellTemplate, &parent->transform());
        ItemDailyRewardsUI* cell = made ? made->GetComponent<ItemDailyRewardsUI>() : nullptr;
        if (!cell) break;
        // Cells run downwards from day 1 at 0: with a step of 120, day 3 sits at -240.
        if (Engine::RectTransform* rect = Engine::RectTransform::Of(*made))
            rect->SetAnchoredPosition({0, -cellStep * static_cast<float>(day - 1)});
        cell->Initialize(model->GetReward(day), day);
        cell->onClickDay = [self](int tapped) {
            if (DailyRewardsInterface* panel = self.Get()) panel->OnClickDay(tapped);
        };
        cells.emplace_back(cell);
    }
}

void DailyRewardsInterface::OpenFor(Engine::Transform* parent, int day, std::function<void()> claimed) {
    static Engine::Handle<DailyRewardsInterface> made;
    // Made again only when the handle is empty; otherwise parent is ignored and the existing panel
    // opens.
    if (!made)
        if (Engine::GameObject* object = Engine::Resources::Instantiate(kDailyRewardsInterfacePrefab, parent))
            made = object->GetComponent<DailyRewardsInterface>();
    if (DailyRewardsInterface* panel = made.Get()) panel->OpenAt(day, std::move(claimed));
}

// The order matters: UpdateUI needs the cells to exist, and OnClickDay reads the states UpdateUI
// gave them. UpdateUI also picks a button of its own, so the selection has to come last to have
// its say.
void DailyRewardsInterface::OpenAt(int day, std::function<void()> claimed) {
    onClaimed = std::move(claimed);
    Show(nullptr);  // over the popup that opened it, not queued behind it
    if (!dailyRewards) dailyRewards = DailyGiftViews::FindModel(gameObject());
    MakeCells();
    UpdateUI();
    OnClickDay(day);
}

// Passing null hides all three buttons.
void DailyRewardsInterface::ShowOnly(Engine::Button* shown) {
    for (Engine::Button* button : {buttonClaim.Get(), buttonWatchVideo.Get(), buttonClose.Get()})
        SetActive(button, button == shown);
}

void DailyRewardsInterface::UpdateUI() {
    DailyRewards* model = dailyRewards.Get();
    if (!model) return;
    Engine::Debug::LogVerbose("update UI");
    model->CheckRewards();
    // Taken right after the check made here; otherwise Update would see a newer count and redraw
    // on each frame.
    drawnCheck_ = model->CheckCount();
    readyToClaim = false;
    for (auto& handle : cells)
        if (ItemDailyRewardsUI* cell = handle.Get()) {
            cell->Refresh(DailyGiftViews::DayState(*model, cell->day));
            // Taken from the drawn cells, so the claim button appears only if some cell shows an
            // available day.
            readyToClaim = readyToClaim || cell->state == DailyRewardState::UNCLAIMED_AVAILABLE;
        }
    ShowOnly(readyToClaim ? buttonClaim.Get() : buttonClose.Get());
    if (Engine::Text* text = txtTimeRemain.Get())
        text->SetText(readyToClaim ? Localization::Text(DailyTexts::kCanClaimReward)
                                   : DailyGiftViews::NextGiftText(*model));
}

void DailyRewardsInterface::Update() {
    DailyRewards* model = dailyRewards.Get();
    if (!model) return;
    model->TickTime();
    // A day came (or the clock moved) while the panel was open, or another view checked: checked
    // once more.
    if (model->IsCheckStale() || drawnCheck_ != model->CheckCount()) {
        UpdateUI();
        return;
    }
    // The text already says a gift can be claimed, so no countdown is written over it.
    if (readyToClaim) return;
    if (Engine::Text* text = txtTimeRemain.Get()) countdownText_.Show(*text, model->GetTimeDifference());
}

// Selects the matching cell and deselects the rest. selectedDay changes only when that cell
// exists, and the video claim uses it later.
void DailyRewardsInterface::OnClickDay(int day) {
    ItemDailyRewardsUI* tapped = nullptr;
    for (auto& handle : cells)
        if (ItemDailyRewardsUI* cell = handle.Get()) {
            cell->SetSelected(cell->day == day);
            if (cell->day == day) tapped = cell;
        }
    DailyRewards* model = dailyRewards.Get();
    if (!tapped || !model) return;
    selectedDay = day;
    switch (tapped->state) {
        case DailyRewardState::UNCLAIMED_AVAILABLE: ShowOnly(buttonClaim.Get()); break;
        case DailyRewardState::UNCLAIMED_MISSED:
            Engine::Debug::Log("Have to handle");
            ShowOnly(model->isCanReclaimMissedDay && AdsController::isHadRewarded() ? buttonWatchVideo.Get()
                                                                                    : buttonClose.Get());
            break;
        case DailyRewardState::UNCLAIMED_UNAVAILABLE: ShowOnly(buttonClose.Get()); break;
        // The buttons stay as they were, so today's claim button remains usable while a claimed
        // day is selected.
        case DailyRewardState::CLAIMED: Engine::Debug::Log("Not clickable!"); break;
    }
}

void DailyRewardsInterface::Claimed() {
    UpdateUI();
    if (onClaimed) onClaimed();
}

// The flag covers just the ClaimPrize call, during which the model raises onClaimPrize and
// OnClaimPrize pays. Left set, it would make this panel pay for another view's claim as well. The
// tapped day plays no part: the model pays its availableReward.
void DailyRewardsInterface::OnClickClaim() {
    DailyRewards* model = dailyRewards.Get();
    if (!model) return;
    claiming_ = true;
    model->ClaimPrize();
    claiming_ = false;
    readyToClaim = false;
    Claimed();
}

void DailyRewardsInterface::OnClickWatchVideo() {
    Engine::Button* button = buttonWatchVideo.Get();
    if (!button) return;
    Engine::Handle<DailyRewardsInterface> self(this);
    DailyGiftViews::ReclaimForVideo(*button, [self] {
        // The panel and model are looked up again, since either may be gone by the time this runs.
        // selectedDay is also read now, and ClaimPrizeMissed pays only if that day is still marked
        // missed.
        DailyRewardsInterface* panel = self.Get();
        DailyRewards* model = panel ? panel->dailyRewards.Get() : nullptr;
        if (!model) return;
        panel->claiming_ = true;
        model->ClaimPrizeMissed(panel->selectedDay);
        panel->claiming_ = false;
        panel->Claimed();
    });
}

// Runs inside the model's open store change. The gift is paid before any widget is touched, and
// each widget is optional, so a panel lacking an icon or text still pays.
void DailyRewardsInterface::OnClaimPrize(int day) {
    if (!claiming_) return;  // another view's claim: that view pays
    DailyRewards* model = dailyRewards.Get();
    if (!model) return;
    const ItemDailyRewards& gift = model->GetReward(day);
    PayDailyGift(gift, false);
    if (Engine::Image* icon = imageReward.Get()) icon->sprite = DailyIcon(gift.sprite);
    if (Engine::Text* text = textReward.Get()) text->SetText(ReceivedText(gift));
    if (Engine::GameObject* reward = panelReward.Get()) reward->SetActive(true);
    Engine::RectTransform* from = imageReward ? Engine::RectTransform::Of(imageReward->gameObject()) : nullptr;
    if (from && flightLayer) FlyGiftToCurrencyBar(gift, *from, *flightLayer);
}

// With keepOpen set, only the reward panel closes and the list of days stays up.
void DailyRewardsInterface::CloseReward() {
    if (Engine::GameObject* reward = panelReward.Get()) reward->SetActive(false);
    DailyRewards* model = dailyRewards.Get();
    if (model && !model->keepOpen) Hide();
}

}  // namespace Tonvale
