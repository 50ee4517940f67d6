#pragma once
// One gift of the daily chain and the states a day of the chain goes through.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class JsonReader;
}

namespace Tonvale {

// What a gift gives: "Coins" and "Gems" are paid out; any other unit is only announced.
struct ItemDailyRewards {
    std::string unit;
    int reward = 0;      // 0 or less: only the unit is shown
    std::string sprite;  // packaged path of the icon

    void Read(Engine::JsonReader& r);
};

enum class DailyRewardState : int {
    UNCLAIMED_UNAVAILABLE = 0,
    UNCLAIMED_AVAILABLE = 1,
    UNCLAIMED_MISSED = 2,
    CLAIMED = 3,
};

// The packaged chain (data/daily_rewards.json): its gifts in day order (empty, with an error line,
// when the file is missing or damaged) and how it runs.
struct DailyRewardsChain {
    bool isNeedLoginContinous = true;    // consecutive days; false: a calendar chain with missed days
    bool isCanReclaimMissedDay = false;  // a missed day can be claimed for a video
    std::vector<ItemDailyRewards> rewards;

    void Read(Engine::JsonReader& r);
};
DailyRewardsChain LoadPackagedDailyRewardsChain();
DailyRewardsChain DailyRewardsChainFromText(std::string_view text);
std::vector<ItemDailyRewards> LoadPackagedDailyRewards();
std::vector<ItemDailyRewards> DailyRewardsFromText(std::string_view text);

}  // namespace Tonvale
