/*
 * Draws one quest cell from a quest record and reports taps on it by quest id. Initialize fills in
 * what stays fixed for a quest, such as its texts, stars and reward, while Refresh draws what
 * changes with its state and progress. The cell keeps a copy of the last record it was given, so a
 * change of selection can redraw without the caller passing the record again.
 */
#include "daily/ItemDailyQuestUI.h"

#include <string>

#include "daily/DailyTexts.h"
#include "daily/ItemDailyReward.h"
#include "frontend/kit/NeonUi.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/Localization.h"

namespace Tonvale {

namespace {

using DailyQuest::QuestKind;

// The kind's mark on the cell, in QuestKind order.
constexpr std::array<const char*, static_cast<size_t>(QuestKind::Count)> kKindGlyphs{
    NeonUi::kIconMusic,      NeonUi::kIconBolt, NeonUi::kIconStar,
    NeonUi::kIconPlayCircle, NeonUi::kIconBall, NeonUi::kIconGift};

// The language is applied along with each new text; a handle that resolves to nothing is skipped.
void SetText(const Engine::Handle<Engine::Text>& handle, const std::string& text) {
    if (Engine::Text* t = handle.Get()) {
        t->SetText(text);
        NeonUi::ApplyLanguage(*t);
    }
}

// Shown in the player's language when the kind is known, else as the pool's author wrote it.
std::string QuestText(const DailyQuestRecord& quest, bool title) {
    const QuestKind kind = quest.Kind();
    if (kind == QuestKind::Count) return title ? quest.nameQuest : quest.desQuest;
    // Each kind takes two rows: a kind of value 2 has its title at 129 + 3 + 4 = 136 and its
    // description at 137.
    return Localization::Text(title ? DailyTexts::QuestTitle(kind) : DailyTexts::QuestDescription(kind));
}

}  // namespace

std::string QuestRewardCaption(const DailyQuestRecord& quest, bool showName) {
    if (quest.numberReward <= 0) return RewardUnitText(quest.unitReward);
    return showName ? std::to_string(quest.numberReward) + " " + RewardUnitText(quest.unitReward)
                    : std::to_string(quest.numberReward);
}

// The id is read at the tap, not captured here, so a cell given another quest later reports the
// new one.
void ItemDailyQuestUI::Awake() {
    if (Engine::Button* button = btnItem.Get()) {
        Engine::Handle<ItemDailyQuestUI> self(this);
        button->onClick.Subscribe([self] {
            if (ItemDailyQuestUI* cell = self.Get(); cell && cell->onClickDay) cell->onClickDay(cell->idQuest);
        });
    }
}

// Leaves the lock, bar, progress text and background alone, so a Refresh is needed to complete the
// cell.
void ItemDailyQuestUI::Initialize(const DailyQuestRecord& quest, int id) {
    idQuest = id;
    myQuest = quest;
    SetText(txtNameQuest, QuestText(quest, true));
    SetText(txtDesQuest, QuestText(quest, false));
    for (size_t i = 0; i < imgStars.size(); ++i)
        if (Engine::Text* star = imgStars[i].Get())
            star->SetColor(static_cast<int>(i) < quest.diffQuest ? starOn : StarOff);
    SetText(textReward, QuestRewardCaption(quest, showRewardName));
    if (Engine::Image* icon = imageReward.Get()) icon->sprite = DailyIcon(quest.spriteReward);
    const auto kind = static_cast<size_t>(quest.Kind());
    // A kind outside the glyph table, Count included, gets the check mark.
    if (Engine::Text* glyph = txtKind.Get())
        glyph->SetText(kind < kKindGlyphs.size() ? kKindGlyphs[kind] : NeonUi::kIconCheck);
}

void ItemDailyQuestUI::Refresh(const DailyQuestRecord& quest) {
    myQuest = quest;
    Engine::Button* button = btnItem.Get();
    // Turned on first because the cell is reused: only the claimed state switches it off again.
    if (button) button->interactable = true;
    if (Engine::GameObject* lock = imgLock.Get()) lock->SetActive(quest.myState == STATE_DAILY_QUEST::LOCKED);
    // At least 1, so the division for the bar never has a zero divisor.
    const int target = quest.numberTarget > 0 ? quest.numberTarget : 1;
    // The starting values are a full bar and text such as 10/10, which DONE keeps. An active quest
    // at 3 of 10 gets 0.3 and 3/10; a claimed one keeps the full bar but changes the text.
    float fill = 1;
    std::string progress = std::to_string(quest.numberTarget) + "/" + std::to_string(quest.numberTarget);
    std::string state;
    switch (quest.myState) {
        case STATE_DAILY_QUEST::LOCKED:
            fill = 0;
            progress = Localization::Text(DailyTexts::kLocked);
            break;
        case STATE_DAILY_QUEST::ACTIVE:
            fill = static_cast<float>(quest.progress) / static_cast<float>(target);
            progress = std::to_string(quest.progress) + "/" + std::to_string(quest.numberTarget);
            break;
        case STATE_DAILY_QUEST::DONE: state = Localization::Text(DailyTexts::kClaim); break;
        case STATE_DAILY_QUEST::CLAIMED:
            progress = Localization::Text(DailyTexts::kClaimed);
            if (button) button->interactable = false;
            break;
    }
    if (Engine::Image* bar = imgProgress.Get()) bar->SetFillAmount(fill);
    SetText(txtProgress, progress);
    if (Engine::Image* icon = imageReward.Get())
        icon->SetColor(Engine::Color::White().WithAlpha(quest.myState == STATE_DAILY_QUEST::CLAIMED ? 0.45f : 1.0f));
    if (Engine::Image* bg = imgBG.Get())
        bg->SetColor(isSelected ? colorSelected : quest.myState == STATE_DAILY_QUEST::DONE ? colorClaim : colorNormal);
    // The selection shows by its colour alone: the text table's "Selected" reads "in use" in
    // several languages (it is the ball shop's).
    SetText(txtState, state);
}

// Passes the cell's own copy, so inside Refresh quest and myQuest are the same object.
void ItemDailyQuestUI::SetSelected(bool selected) {
    isSelected = selected;
    Refresh(myQuest);
}

}  // namespace Tonvale
