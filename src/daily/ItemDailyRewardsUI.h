#pragma once
// One day of the gift chain's panel of days: the day, the gift, and its state in words (to claim,
// missed, claimed), coloured by state; a tap selects it.
#include <functional>

#include "daily/ItemDailyRewards.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace Engine {
class Button;
class Image;
class Text;
}  // namespace Engine

namespace Tonvale {

class ItemDailyRewardsUI final : public Engine::Behaviour {
public:
    Engine::Handle<Engine::Text> textDay, textReward, textState;
    Engine::Handle<Engine::Image> imageReward, imageBackground;
    Engine::Handle<Engine::Button> button;
    Engine::Color colorUnclaimed = Engine::Color::White();  // the background's own colour, kept when created
    Engine::Color colorClaim = Engine::Color::White(), colorMissed = Engine::Color::White();
    Engine::Color colorSelected = Engine::Color::White();
    bool showRewardName = true;
    ItemDailyRewards reward;
    int day = 0;  // 1-based
    DailyRewardState state = DailyRewardState::UNCLAIMED_UNAVAILABLE;
    bool isSelected = false;
    std::function<void(int day)> onClickDay;

    void Initialize(const ItemDailyRewards& gift, int dayNumber);
    void Refresh(DailyRewardState newState);
    void SetSelected(bool selected);

    void Awake() override;
};

}  // namespace Tonvale
