/*
 * Turns the quest model's state into cells, buttons and a countdown, and turns taps back into
 * calls on the model. UpdateUI is the hub: it lets the model check the day, matches the cells to
 * the set, then either brings a done quest forward or shows the time left. Cells and quests share
 * one index, which questSelected uses too. A claim goes from the button into the model, which
 * raises onClaimPrize back to the panel for the payout before the screen is refreshed.
 */
#include "daily/DailyQuestInterface.h"

#include <array>
#include <chrono>

#include "daily/DailyGiftPayout.h"
#include "daily/DailyTexts.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/Localization.h"
#include "services/Base.h"

namespace Tonvale {

namespace {

void SetActive(Engine::Component* part, bool active) {
    if (part && part->gameObject().activeSelf() != active) part->gameObject().SetActive(active);
}

}  // namespace

void DailyQuestInterface::FindModel() {
    if (dailyQuests) return;
    if (DailyQuests* own = gameObject().GetComponent<DailyQuests>())
        dailyQuests = own;
    else
        dailyQuests = DailyQuests::instance();
}

void DailyQuestInterface::OnCreated() {
    Popup::OnCreated();
    FindModel();
    Engine::Handle<DailyQuestInterface> self(this);
    // The click handler holds a handle and looks the panel up at the click, so a click after the
    // panel is gone does nothing. A button that was not assigned is not wired.
    auto wire = [self](const Engine::Handle<Engine::Button>& handle, auto action) {
        if (Engine::Button* button = handle.Get())
            button->onClick.Subscribe([self, action] {
                if (DailyQuestInterface* panel = self.Get()) action(*panel);
            });
    };
    wire(buttonClaim, [](DailyQuestInterface& p) { p.OnClickClaim(); });
    wire(buttonClose, [](DailyQuestInterface& p) { p.Hide(); });
    wire(btnCloseWindow, [](DailyQuestInterface& p) { p.Hide(); });
    isDebug = isDebug || Base::IS_DEBUG();
    if (Engine::GameObject* debug = panelDebug.Get()) debug->SetActive(isDebug);
    // The position in debugButtons becomes the DebugButton value passed to OnDebug; buttons past
    // kDebugCount get no handler.
    if (isDebug)
        for (int i = 0; i < static_cast<int>(debugButtons.size()) && i < kDebugCount; ++i)
            wire(debugButtons[static_cast<size_t>(i)], [i](DailyQuestInterface& p) { p.OnDebug(i); });
}

// OnClaimPrize does the paying, so this panel pays a claim only while subscribed here. The tokens
// are kept for OnDisable, which must drop the same three subscriptions, or a panel enabled again
// would answer twice.
void DailyQuestInterface::OnEnable() {
    DailyQuests* model = dailyQuests.Get();
    if (!model) return;
    Engine::Handle<DailyQuestInterface> self(this);
    claimToken_ = model->onClaimPrize.Subscribe([self](int index) {
        if (DailyQuestInterface* p = self.Get()) p->OnClaimPrize(index);
    });
    initToken_ = model->onInitialize.Subscribe([self](bool error, const std::string&) {
        if (DailyQuestInterface* p = self.Get(); p && !error) p->UpdateUI();
    });
    newDayToken_ = model->onNewDay.Subscribe([self] {
        if (DailyQuestInterface* p = self.Get()) p->OnNewDay();
    });
}

void DailyQuestInterface::OnDisable() {
    if (DailyQuests* model = dailyQuests.Get()) {
        model->onClaimPrize.Unsubscribe(claimToken_);
        model->onInitialize.Unsubscribe(initToken_);
        model->onNewDay.Unsubscribe(newDayToken_);
    }
}

// Rebuilds the cells from nothing and drops the selection, since an index chosen in the old set
// would point at a different quest in a new one.
void DailyQuestInterface::MakeCells() {
    for (auto& handle : dailyQuestsUI)
        if (ItemDailyQuestUI* cell = handle.Get()) Engine::GameObject::Destroy(cell->gameObject());
    dailyQuestsUI.clear();
    questSelected = -1;
    DailyQuests* model = dailyQuests.Get();
    Engine::RectTransform* group = dailyQuestsGroup.Get();
    if (!model || !group) return;
    Engine::Handle<DailyQuestInterface> self(this);
    for (int i = 0; i < static_cast<int>(model->_myDailyQuest.size()); ++i) {
        Engine::GameObject* made = Engine::Resources::Instantiate(cellTemplate, &group->transform());
        ItemDailyQuestUI* cell = made ? made->GetComponent<ItemDailyQuestUI>() : nullptr;
        // Stopping here rather than skipping keeps cell i on quest i. The shorter list then
        // differs in size from the set, so the next UpdateUI tries to build it again.
        if (!cell) break;
        // Cells run downward from the group: with a step of 252 the third one, i = 2, sits at y =
        // -504.
        if (Engine::RectTransform* rect = Engine::RectTransform::Of(*made))
            rect->SetAnchoredPosition({0, -cellStep * static_cast<float>(i)});
        cell->Initialize(model->_myDailyQuest[static_cast<size_t>(i)], i);
        cell->onClickDay = [self](int id) {
            if (DailyQuestInterface* p = self.Get()) p->OnClickQuest(id);
        };
        dailyQuestsUI.emplace_back(cell);
    }
}

void DailyQuestInterface::ShowButtons(bool claim) {
    SetActive(buttonClaim.Get(), claim);
    SetActive(buttonClose.Get(), !claim);
}

void DailyQuestInterface::UpdateUI() {
    DailyQuests* model = dailyQuests.Get();
    if (!model) return;
    Engine::Debug::LogVerbose("update UI");
    model->CheckQuests();  // a new day rebuilds the cells through onNewDay
    // A set read back from storage raises no onNewDay, so a difference in size is what shows that
    // cells are still missing.
    if (dailyQuestsUI.size() != model->_myDailyQuest.size()) MakeCells();
    int done = -1;
    for (size_t i = 0; i < dailyQuestsUI.size(); ++i) {
        const DailyQuestRecord& quest = model->_myDailyQuest[i];
        if (ItemDailyQuestUI* cell = dailyQuestsUI[i].Get()) cell->Refresh(quest);
        // The first done quest wins: with states CLAIMED, DONE, DONE the result is 1.
        if (done < 0 && quest.myState == STATE_DAILY_QUEST::DONE) done = static_cast<int>(i);
    }
    readyToGetNextDailyQuest = done >= 0;
    if (readyToGetNextDailyQuest) {
        // The done quest comes forward selected, so the claim button takes it.
        OnClickQuest(done);
        if (Engine::Text* text = txtTimeRemain.Get()) text->SetText(Localization::Text(DailyTexts::kCanClaimReward));
    } else {
        const DailyQuestRecord* selected = model->GetDailyQuest(questSelected);
        ShowButtons(selected && selected->myState == STATE_DAILY_QUEST::DONE);
        // CheckQuests has just run, so UpdateCountdown must not call back here on a time left of
        // zero or less; the flag breaks that loop.
        updating_ = true;
        UpdateCountdown();
        updating_ = false;
    }
}

void DailyQuestInterface::UpdateCountdown() {
    DailyQuests* model = dailyQuests.Get();
    if (!model || readyToGetNextDailyQuest) return;
    const TimeSpan left = model->GetTimeDifference();
    if (left <= TimeSpan::zero()) {
        if (!updating_) UpdateUI();  // the next set came due while the panel was open
        return;
    }
    if (Engine::Text* text = txtTimeRemain.Get()) countdownText_.Show(*text, left);
}

void DailyQuestInterface::Update() {
    if (DailyQuests* model = dailyQuests.Get()) model->TickTime();
    UpdateCountdown();
}

// Reached by a tap on a cell and from UpdateUI. An index outside the set leaves the selection as
// it was; a locked or claimed quest can still be selected, but it brings up the close button
// instead of claim.
void DailyQuestInterface::OnClickQuest(int index) {
    DailyQuests* model = dailyQuests.Get();
    const DailyQuestRecord* quest = model ? model->GetDailyQuest(index) : nullptr;
    if (!quest) return;
    questSelected = index;
    for (auto& handle : dailyQuestsUI)
        if (ItemDailyQuestUI* cell = handle.Get()) cell->SetSelected(cell->idQuest == index);
    if (quest->myState == STATE_DAILY_QUEST::LOCKED) Engine::Debug::Log("Not Open yet!");
    if (quest->myState == STATE_DAILY_QUEST::CLAIMED) Engine::Debug::Log("Claimed!");
    ShowButtons(quest->myState == STATE_DAILY_QUEST::DONE);
}

void DailyQuestInterface::OnClickClaim() {
    DailyQuests* model = dailyQuests.Get();
    if (!model) return;
    model->ClaimPrizeQuest(questSelected);
    questSelected = -1;  // the claimed quest steps back; a next done one comes forward
    for (auto& handle : dailyQuestsUI)
        if (ItemDailyQuestUI* cell = handle.Get()) cell->isSelected = false;
    UpdateUI();
}

// Runs inside ClaimPrizeQuest, while the quest is still DONE. The payout comes first and does not
// depend on the view: without a cell or a flight layer only the animation is dropped.
void DailyQuestInterface::OnClaimPrize(int index) {
    DailyQuests* model = dailyQuests.Get();
    const DailyQuestRecord* quest = model ? model->GetDailyQuest(index) : nullptr;
    if (!quest) return;
    const ItemDailyRewards reward{quest->unitReward, quest->numberReward, quest->spriteReward};
    PayDailyGift(reward, false);
    ItemDailyQuestUI* cell = static_cast<size_t>(index) < dailyQuestsUI.size()
                                 ? dailyQuestsUI[static_cast<size_t>(index)].Get()
                                 : nullptr;
    Engine::RectTransform* from = cell ? Engine::RectTransform::Of(cell->gameObject()) : nullptr;
    if (from && flightLayer) FlyGiftToCurrencyBar(reward, *from, *flightLayer);
}

void DailyQuestInterface::OnNewDay() {
    MakeCells();
    UpdateUI();
}

void DailyQuestInterface::OnDebug(int button) {
    DailyQuests* model = dailyQuests.Get();
    if (!model) return;
    switch (button) {
        case ADVANCE_DAY: model->debugTime += std::chrono::hours(24); break;
        case ADVANCE_HOUR: model->debugTime += std::chrono::hours(1); break;
        // Reset leaves no stored draw time, so CheckQuests in the UpdateUI below draws a new set,
        // by then with debugTime back at zero.
        case RESET:
            model->Reset();
            model->debugTime = TimeSpan::zero();
            break;
        case RELOAD_SCENE:
            if (Engine::Scene* scene = Engine::SceneManager::GetActiveScene())
                Engine::SceneManager::LoadScene(scene->name());
            return;
        case COMPLETE_QUEST: model->CompleteQuest(questSelected, -1); break;
        case COMPLETE_APART: model->CompleteQuest(questSelected, 1); break;
        default: return;
    }
    UpdateUI();
}

void DailyQuestInterface::Start() {
    MakeCells();
    UpdateUI();
}

void DailyQuestInterface::Show(Callback onShown) {
    FindModel();  // shown the first time before it wakes
    // The day is checked before MakeCells so the cells are built from the current set; a panel not
    // yet enabled has no onNewDay subscription to rebuild them.
    if (DailyQuests* model = dailyQuests.Get()) {
        model->RefreshTime();
        model->CheckQuests();
    }
    MakeCells();
    UpdateUI();
    Popup::Show(std::move(onShown));
}

}  // namespace Tonvale
