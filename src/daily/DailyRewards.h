#pragma once
// The daily gift chain: which day of the chain can be claimed now, decided from the stored time
// of the last claim and the day clock. Two modes: a consecutive-days chain (a skipped day starts
// it over) and a calendar chain counted from its first claim, where days passed by become missed
// and can be claimed later. A claim pays out (the onClaimPrize listeners) and stores the new
// state as one store change, so a killed app never pays twice or loses a claimed gift.
#include <optional>
#include <string>
#include <vector>

#include "daily/ItemDailyRewards.h"
#include "daily/TimeCore.h"
#include "platform/core/Event.h"

namespace Tonvale::Systems::DailyReward {

class DailyRewards final : public TimeCore<DailyRewards> {
public:
    static constexpr const char* kStatePrefix = "STATE_OF_CHAIN_DAILY_REWARDS_";

    bool isNeedLoginContinous = true;
    bool isCanReclaimMissedDay = false;
    bool keepOpen = true;
    // The packaged chain and its two flags unless rewards are set before the object wakes.
    std::vector<ItemDailyRewards> rewards;
    std::vector<DailyRewardState> stateRewards;
    TimePoint lastRewardTime = TimePoint::min();
    int availableReward = 0;  // 1-based day claimable now; 0 = none
    int lastReward = 0;       // 1-based day claimed last
    Engine::Event<int> onClaimPrize;

    static inline bool isHaveReward = false;
    static inline Engine::Event<bool> OnHaveReward;
    // Any model's claim (the day), raised inside the claim's store change.
    static inline Engine::Event<int> OnPrizeClaimed;

    void Awake() override;
    void Start() override { InitializeTimer(); }

    void CheckRewards();
    void CheckRewards_Continuous();
    void CheckRewards_Not_Continuous();
    void ClaimPrize();
    void ClaimPrizeMissed(int day);
    const ItemDailyRewards& GetReward(int day) const { return rewards[static_cast<size_t>(day - 1)]; }
    // Time left until a gift is due: days are 24 h windows from the last claim (consecutive chain)
    // or from the chain's start (calendar chain, where a day whose gift was taken brings none).
    // Before the first claim it is far negative: a gift is due.
    TimeSpan GetTimeDifference() const;
    // True once the day count the last check made no longer holds for the clock (a day boundary
    // passed, or the clock was moved): a view checks again, once, instead of waiting on a countdown.
    bool IsCheckStale() const;
    // Counts the checks made, so a view knows when another one (or the menu) checked since it drew.
    int CheckCount() const { return checkCount_; }
    void Reset();

    static const char* GetLastRewardKey() { return "LastReward"; }
    static const char* GetLastRewardTimeKey() { return "LastRewardTime"; }
    static const char* GetStartChainRewardTimeKey() { return "StartChainRewardTime"; }
    static std::string StateKey(int index) { return kStatePrefix + std::to_string(index); }

    // Test use: lets the next check see a cleared model.
    static void ClearStatics() {
        isHaveReward = false;
        OnHaveReward.Clear();
        OnPrizeClaimed.Clear();
    }

protected:
    void EvaluateDay() override { CheckRewards(); }

private:
    std::optional<TimePoint> startChainTime_;  // the calendar chain's start as last read
    std::optional<TimePoint> dayOrigin_;       // what the last check counted days from; none: time changes nothing
    int checkedDays_ = 0;                      // the whole days it counted
    int checkCount_ = 0;
    void CountDaysFrom(TimePoint origin, int days) {
        dayOrigin_ = origin;
        checkedDays_ = days;
    }
    int ChainLength() const { return static_cast<int>(rewards.size()); }
    bool GiftDueAt(int days) const;  // whether a check at that day count finds a gift
    void ResetCalendarStates();
    void StoreDebugTime();
    void LogClaimed(int day) const;
};

}  // namespace Tonvale::Systems::DailyReward

namespace Tonvale {
using Systems::DailyReward::DailyRewards;
}
