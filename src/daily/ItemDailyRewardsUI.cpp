/*
 * Draws one selectable day cell. Awake keeps the background's starting colour and passes the
 * button's taps to onClickDay, Initialize fills in the day, caption and icon, and Refresh applies
 * a state's words, colour and tappability. SetSelected goes through Refresh with the stored state,
 * so selection and state are always drawn together.
 */
#include "daily/ItemDailyRewardsUI.h"

#include <array>
#include <string>

#include "daily/DailyTexts.h"
#include "daily/ItemDailyReward.h"
#include "frontend/kit/NeonUi.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/Localization.h"

namespace Tonvale {

namespace {

void SetText(const Engine::Handle<Engine::Text>& handle, const std::string& text) {
    if (Engine::Text* t = handle.Get()) {
        t->SetText(text);
        NeonUi::ApplyLanguage(*t);
    }
}

// The state's words, in DailyRewardState order (no words for a day still to come).
constexpr std::array<int, 4> kStateTexts{-1, DailyTexts::kClaim, DailyTexts::kMissed, DailyTexts::kClaimed};

}  // namespace

void ItemDailyRewardsUI::Awake() {
    // Must be read before the first Refresh recolours the background, or a state colour would be
    // kept as the unclaimed one.
    if (Engine::Image* bg = imageBackground.Get()) colorUnclaimed = bg->color();
    if (Engine::Button* b = button.Get()) {
        Engine::Handle<ItemDailyRewardsUI> self(this);
        b->onClick.Subscribe([self] {
            // The day is read at the tap, so the listener gets the number from the latest
            // Initialize.
            if (ItemDailyRewardsUI* cell = self.Get(); cell && cell->onClickDay) cell->onClickDay(cell->day);
        });
    }
}

void ItemDailyRewardsUI::Initialize(const ItemDailyRewards& gift, int dayNumber) {
    reward = gift;
    day = dayNumber;
    SetText(textDay, Localization::Text(DailyTexts::kDay) + " " + std::to_string(day));
    // The plain amount here, where the gift's cells of the popup write "x" before it.
    const std::string unit = RewardUnitText(gift.unit);
    // With showRewardName an amount of 50 reads as 50 and the unit, without it as 50 alone.
    SetText(textReward, gift.reward <= 0 ? unit
                        : showRewardName ? std::to_string(gift.reward) + " " + unit
                                         : std::to_string(gift.reward));
    if (Engine::Image* icon = imageReward.Get()) icon->sprite = DailyIcon(gift.sprite);
}

void ItemDailyRewardsUI::Refresh(DailyRewardState newState) {
    state = newState;
    // The state's number is the table index, so the enum and kStateTexts must keep the same order
    // and length. UNCLAIMED_UNAVAILABLE gives -1, which clears the text.
    const int row = kStateTexts[static_cast<size_t>(state)];
    SetText(textState, row < 0 ? "" : Localization::Text(row));  // the selection shows by colour
    if (Engine::Button* b = button.Get()) b->interactable = state != DailyRewardState::CLAIMED;
    Engine::Color color = colorUnclaimed;
    if (state == DailyRewardState::UNCLAIMED_AVAILABLE) color = colorClaim;
    if (state == DailyRewardState::UNCLAIMED_MISSED || state == DailyRewardState::CLAIMED) color = colorMissed;
    // Selection hides the state colour; deselecting brings it back because the state is kept.
    if (Engine::Image* bg = imageBackground.Get()) bg->SetColor(isSelected ? colorSelected : color);
}

void ItemDailyRewardsUI::SetSelected(bool selected) {
    isSelected = selected;
    Refresh(state);
}

}  // namespace Tonvale
