#pragma once
// One day cell of the daily gift tab and popup: the day, the gift's icon and amount, a glowing
// background on the day to claim and a tick on claimed days.
#include <string>

#include "daily/ItemDailyRewards.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/ui/UiSprite.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace Engine

namespace Tonvale {

// The reward's caption: the unit alone for no amount, else the amount and the unit (showName) or
// "x" and the amount.
std::string DailyRewardCaption(const ItemDailyRewards& gift, bool showName);
// A reward's unit as the player reads it: "Coins" and "Gems" in the player's language, any
// other unit as written.
std::string RewardUnitText(const std::string& unit);
// A packaged reward icon, decoded once however many cells show it.
Engine::UiSprite DailyIcon(const std::string& path);

class ItemDailyReward final : public Engine::Behaviour {
public:
    static constexpr int kTextDay = 40;

    Engine::Handle<Engine::Text> textDay;
    Engine::Handle<Engine::Text> textReward;
    Engine::Handle<Engine::Image> imageReward;
    Engine::Handle<Engine::GameObject> claimedMark;
    Engine::Handle<Engine::GameObject> missedMark;  // a missed day: a video can still claim it
    Engine::Handle<Engine::Image> imageBackground;
    Engine::Handle<Engine::GameObject> glow;  // lit with spriteAvailable
    Engine::Handle<Engine::Button> button;
    Engine::UiSprite spriteNormal;
    Engine::UiSprite spriteAvailable;
    ItemDailyRewards reward;
    bool showRewardName = false;
    int day = 0;  // 1-based
    DailyRewardState state = DailyRewardState::UNCLAIMED_UNAVAILABLE;

    void Initialize(const ItemDailyRewards& gift, int dayNumber);
    void Refresh(DailyRewardState newState);

private:
    bool normalKept_ = false;
};

}  // namespace Tonvale
