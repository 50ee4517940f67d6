/*
 * Decides which day of the gift chain can be claimed, by comparing stored claim times with the
 * shifted clock, and records the claims. CheckRewards is the centre: it reads storage again, runs
 * the branch for the chain's mode, and leaves the claimable day, the day count and its origin for
 * the other methods. A claim acts on the latest check's result, writes storage and then checks
 * again, so the new result is rebuilt from what was stored. The countdown and the stale test
 * compare the clock with the origin that check left.
 */
#include "daily/DailyRewards.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "daily/RoundTripTime.h"
#include "platform/storage/PlayerPrefs.h"
#include "player/PlayerStore.h"
#include "services/Logger.h"

namespace Tonvale::Systems::DailyReward {

namespace {

using Engine::PlayerPrefs;

constexpr const char* kTag = "[Check Reward]";

double HoursBetween(TimePoint later, TimePoint earlier) {
    return std::chrono::duration<double, std::ratio<3600>>(later - earlier).count();
}

// Whole days in a span of hours; a clock set back counts like one set forward.
int WholeDays(double hours) { return static_cast<int>(std::fabs(hours) / 24.0); }

std::string WholeHoursText(double hours) { return std::to_string(static_cast<long long>(hours)); }

}  // namespace

void DailyRewards::Awake() {
    TimeCore::Awake();
    if (rewards.empty()) {
        DailyRewardsChain chain = LoadPackagedDailyRewardsChain();
        rewards = std::move(chain.rewards);
        isNeedLoginContinous = chain.isNeedLoginContinous;
        isCanReclaimMissedDay = chain.isCanReclaimMissedDay;
    }
}

// Raises OnHaveReward on each check, even when the answer has not changed. The origin is cleared
// first so that a branch returning early, with no readable time, leaves no old origin for the
// countdown to use.
void DailyRewards::CheckRewards() {
    ++checkCount_;
    dayOrigin_.reset();
    if (isNeedLoginContinous)
        CheckRewards_Continuous();
    else
        CheckRewards_Not_Continuous();
    isHaveReward = availableReward > 0;
    OnHaveReward.Raise(isHaveReward);
}

// The age of the last claim picks the branch. With lastReward 3, a check after 20 hours offers
// nothing, after 30 or 47 hours day 4, and after 50 hours (2 whole days) day 1. Where lastReward
// is set to 0 here, only the field changes: the stored number stays until the next claim
// overwrites it.
void DailyRewards::CheckRewards_Continuous() {
    Logger::LogEvent(kTag, "continuous");
    lastReward = PlayerPrefs::GetInt(GetLastRewardKey(), 0);
    // The raw text is read too because a missing time and an unreadable one both leave last empty.
    const bool stored = !PlayerPrefs::GetString(GetLastRewardTimeKey()).empty();
    const auto last = ReadStoredInstant(GetLastRewardTimeKey());
    if (!last) {
        if (stored) lastReward = 0;  // a damaged time: the chain starts over
        availableReward = 1;
        return;
    }
    lastRewardTime = *last;
    const double hours = HoursBetween(ShiftedNow(), lastRewardTime);
    Logger::LogEvent(kTag, " Last claim was " + WholeHoursText(hours) + " hours ago.");
    const int days = WholeDays(hours);
    CountDaysFrom(lastRewardTime, days);
    if (days == 0) {
        availableReward = 0;
    } else if (days == 1) {
        // The chain wraps after its final day: with 7 rewards and lastReward 7, day 1 comes next.
        if (lastReward >= ChainLength()) {
            availableReward = 1;
            lastReward = 0;
        } else {
            availableReward = lastReward + 1;
            Logger::LogEvent(kTag, " Player can claim prize " + std::to_string(availableReward));
        }
    } else {
        availableReward = 1;
        lastReward = 0;
        Logger::LogEvent(kTag, " Prize reset ");
    }
}

void DailyRewards::ResetCalendarStates() {
    stateRewards.assign(rewards.size(), DailyRewardState::UNCLAIMED_UNAVAILABLE);
    if (!stateRewards.empty()) stateRewards[0] = DailyRewardState::UNCLAIMED_AVAILABLE;
    availableReward = 1;
}

// Days count from the chain's first claim, so the count is also the 0-based index of today's
// state. At 50 hours the count is 2: index 2 is offered as day 3, and indexes 0 and 1 become
// missed unless claimed.
void DailyRewards::CheckRewards_Not_Continuous() {
    Logger::LogEvent(kTag, "Not continuous");
    stateRewards.clear();
    lastReward = PlayerPrefs::GetInt(GetLastRewardKey(), 0);
    const auto last = ReadStoredInstant(GetLastRewardTimeKey());
    const auto start = ReadStoredInstant(GetStartChainRewardTimeKey());
    // Kept even when the check returns early: ClaimPrize writes a new start only if this is empty.
    startChainTime_ = start;
    if (!last || !start) {
        ResetCalendarStates();
        return;
    }
    lastRewardTime = *last;
    // Claims store only CLAIMED, so the available and missed marks are worked out again on each
    // check.
    for (int i = 0; i < ChainLength(); ++i)
        stateRewards.push_back(static_cast<DailyRewardState>(PlayerPrefs::GetInt(StateKey(i), 0)));
    const double hours = HoursBetween(ShiftedNow(), *start);
    const int days = WholeDays(hours);
    Logger::LogEvent(kTag, " Last claim was " + WholeHoursText(hours) + " hours ago.");
    Logger::LogEvent(kTag, " Last claim was " + std::to_string(days) + " days ago.");
    CountDaysFrom(*start, days);
    if (days == 0) {
        availableReward = 0;
    } else if (days < ChainLength()) {
        auto& today = stateRewards[static_cast<size_t>(days)];
        if (today == DailyRewardState::UNCLAIMED_UNAVAILABLE) {
            today = DailyRewardState::UNCLAIMED_AVAILABLE;
            availableReward = days + 1;
        } else {
            availableReward = 0;
        }
        for (int i = 0; i < days; ++i) {
            auto& state = stateRewards[static_cast<size_t>(i)];
            if (state != DailyRewardState::UNCLAIMED_UNAVAILABLE) continue;
            state = DailyRewardState::UNCLAIMED_MISSED;
            Logger::LogEvent(kTag, "Missed Day" + std::to_string(i));
        }
    } else {
        // The chain has run out (7 days or more for 7 rewards). With the start key gone, later
        // checks take the early return above until a claim writes a new start.
        PlayerPrefs::DeleteKey(GetStartChainRewardTimeKey());
        for (int i = 0; i < ChainLength(); ++i) PlayerPrefs::DeleteKey(StateKey(i));
        PlayerPrefs::Save();
        startChainTime_.reset();
        dayOrigin_.reset();  // day 1 of a new chain waits whatever the clock does
        ResetCalendarStates();
    }
}

void DailyRewards::StoreDebugTime() { PlayerPrefs::SetInt(kDebugTimeKey, DebugHours()); }

// Needs a day from 1 to the chain's length, as GetReward does not check its index.
void DailyRewards::LogClaimed(int day) const {
    Logger::LogEvent(kTag, " Reward [" + std::to_string(GetReward(day).reward) + "] Claimed!");
}

// Pays and stores the day the last check found. The closing CheckRewards runs after the Grant's
// block has ended, and finds 0 whole days since the claim, so a second call goes to the error
// branch.
void DailyRewards::ClaimPrize() {
    if (availableReward > 0 && availableReward <= ChainLength()) {
        const int day = availableReward;
        {
            // The payout made by the listeners and the new chain state commit together, on disk
            // before the frame that shows the gift.
            PlayerStore::Grant grant;
            onClaimPrize.Raise(day);
            OnPrizeClaimed.Raise(day);
            LogClaimed(day);
            // One clock reading serves both keys, so a new chain's start equals its first claim
            // time.
            const TimePoint claimedAt = ShiftedNow();
            PlayerPrefs::SetInt(GetLastRewardKey(), day);
            PlayerPrefs::SetString(GetLastRewardTimeKey(), FormatRoundTrip(claimedAt));
            if (!isNeedLoginContinous) {
                if (!startChainTime_) {  // absent, or unreadable and so counted as absent
                    PlayerPrefs::SetString(GetStartChainRewardTimeKey(), FormatRoundTrip(claimedAt));
                    startChainTime_ = claimedAt;
                }
                if (static_cast<size_t>(day - 1) < stateRewards.size())
                    stateRewards[static_cast<size_t>(day - 1)] = DailyRewardState::CLAIMED;
                PlayerPrefs::SetInt(StateKey(day - 1), static_cast<int>(DailyRewardState::CLAIMED));
            }
            StoreDebugTime();
            PlayerPrefs::Save();
        }
    } else {
        Logger::LogError(kTag, "Error! The player is trying to claim the same reward twice.");
    }
    CheckRewards();
}

// Works from the missed marks a calendar check left in stateRewards. The last claim time and the
// chain's start stay untouched, so the day count does not move. Whether the chain allows
// reclaiming is for the caller to test.
void DailyRewards::ClaimPrizeMissed(int day) {
    const size_t index = static_cast<size_t>(day - 1);
    if (day >= 1 && index < stateRewards.size() && stateRewards[index] == DailyRewardState::UNCLAIMED_MISSED) {
        PlayerStore::Grant grant;
        // Marked before the listeners run, so a nested call for the same day finds nothing to
        // claim.
        stateRewards[index] = DailyRewardState::CLAIMED;
        onClaimPrize.Raise(day);
        OnPrizeClaimed.Raise(day);
        LogClaimed(day);
        PlayerPrefs::SetInt(StateKey(day - 1), static_cast<int>(DailyRewardState::CLAIMED));
        StoreDebugTime();
        PlayerPrefs::Save();
    }
    CheckRewards();
}

TimeSpan DailyRewards::GetTimeDifference() const {
    if (!dayOrigin_) return TimeSpan::min() / 2;  // nothing claimed (or a new chain): due long ago
    // Days are whole 24 h windows of |now - origin|, so a clock set back counts like one set
    // forward. The day counts the clock reaches next are walked in order (forward in time the
    // count moves on at origin + (days + 1) * 24 h; behind the origin just after |now - origin|
    // drops to days * 24 h) until one brings a gift; at most the chain's length on each side.
    const TimeSpan day = std::chrono::hours(24);
    // Traced at 30 h past the origin: the count is 1, the next boundary is 48 h, and if that day
    // has a gift the result is 18 h. At 30 h behind it, the first stop is just inside -24 h, where
    // the count is 0 and no gift is due; the next is +24 h, 54 h away.
    const TimeSpan now = ShiftedNow() - *dayOrigin_;
    TimeSpan at = now;
    TimeSpan first{};
    for (int step = 0; step <= 2 * ChainLength() + 2; ++step) {
        const auto days = (at < TimeSpan::zero() ? -at : at) / day;
        at = at >= TimeSpan::zero() || days == 0 ? (days + 1) * day : -(days * day) + TimeSpan(1);
        if (step == 0) first = at;
        const auto next = (at < TimeSpan::zero() ? -at : at) / day;
        // Capped before the cast to int: past the chain's end each count gives the same answer.
        if (GiftDueAt(static_cast<int>(std::min<std::int64_t>(next, ChainLength())))) return at - now;
    }
    return first - now;
}

// Must agree with the branches of the two checks, or the countdown would end at a moment when the
// check finds no gift.
bool DailyRewards::GiftDueAt(int days) const {
    if (days == 0) return false;
    if (isNeedLoginContinous || days >= ChainLength()) return true;  // the next day, or the chain run out
    const size_t index = static_cast<size_t>(days);
    return index >= stateRewards.size() || stateRewards[index] != DailyRewardState::CLAIMED;
}

bool DailyRewards::IsCheckStale() const {
    return dayOrigin_ && WholeDays(HoursBetween(ShiftedNow(), *dayOrigin_)) != checkedDays_;
}

// Clears storage only. The fields keep their old values until the next CheckRewards reads the
// emptied keys.
void DailyRewards::Reset() {
    for (int i = 0; i < ChainLength(); ++i) PlayerPrefs::DeleteKey(StateKey(i));
    PlayerPrefs::DeleteKey(GetStartChainRewardTimeKey());
    PlayerPrefs::DeleteKey(GetLastRewardKey());
    PlayerPrefs::DeleteKey(GetLastRewardTimeKey());
    PlayerPrefs::DeleteKey(kDebugTimeKey);
    PlayerPrefs::Save();
}

}  // namespace Tonvale::Systems::DailyReward
