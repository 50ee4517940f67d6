// The daily gift chain in both modes, with the device clock moved between claims.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "daily/DailyFixture.h"
#include "daily/RoundTripTime.h"
#include "platform/core/Log.h"
#include "services/Base.h"

namespace {

using Engine::PlayerPrefs;
using Tonvale::DailyRewards;
using Tonvale::DailyRewardState;
using namespace std::chrono;

using DailyRewardsTest = DailyTest;

// Short names let a row spell out all seven days: {C, M, M, A, U, U, U} is day 1 claimed, days 2
// and 3 missed, day 4 claimable and the rest to come.
constexpr auto U = DailyRewardState::UNCLAIMED_UNAVAILABLE;
constexpr auto A = DailyRewardState::UNCLAIMED_AVAILABLE;
constexpr auto M = DailyRewardState::UNCLAIMED_MISSED;
constexpr auto C = DailyRewardState::CLAIMED;

// Claims made after the given gaps (hours on the device clock), then a last wait.
struct ChainCase {
    const char* name;
    // Each gap is waited before its claim, the first one from the making of the model, so {0, 24}
    // claims at hours 0 and 24. An empty list claims nothing.
    std::vector<int> claimGaps;
    // Counted from the last claim; a negative number sets the clock back.
    int hoursAfter;
    // The claimable day, counted from 1, or 0 when there is none.
    int available;
    int lastReward;
    std::vector<DailyRewardState> states;  // calendar chain only
};
void PrintTo(const ChainCase& c, std::ostream* os) { *os << c.name; }

// Being a free function, it gets the fixture's wait as a pointer. A failed ASSERT_GT leaves only
// this function, so the calling test still runs its own expectations.
void Play(DailyRewards& model, const ChainCase& c, void (*pass)(DailyRewards&, int)) {
    for (int gap : c.claimGaps) {
        pass(model, gap);
        ASSERT_GT(model.availableReward, 0) << "nothing to claim after " << gap << " h";
        model.ClaimPrize();
    }
    pass(model, c.hoursAfter);
}

class ContinuousChain : public DailyTest, public ::testing::WithParamInterface<ChainCase> {};

TEST_P(ContinuousChain, DecidesTheClaimableDay) {
    DailyRewards& model = MakeRewards(true);
    Play(model, GetParam(), &DailyTest::PassHours);
    EXPECT_EQ(model.availableReward, GetParam().available);
    EXPECT_EQ(model.lastReward, GetParam().lastReward);
    // The shared flag has to agree with the model: true exactly when some day is claimable.
    EXPECT_EQ(DailyRewards::isHaveReward, GetParam().available > 0);
}

// The wait since the last claim decides. 23 hours is too early and 30 opens the next day, but 50
// has skipped a day, so the chain restarts at day 1 and the last reward goes back to 0. The same
// restart follows day 7. A clock 30 hours back counts like 30 forward, so day 3 follows day 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, ContinuousChain,
    ::testing::Values(ChainCase{"first_launch", {}, 0, 1, 0, {}}, ChainCase{"same_day", {0}, 23, 0, 1, {}},
                      ChainCase{"thirty_hours_next_day", {0}, 30, 2, 1, {}},
                      ChainCase{"fifty_hours_restarts", {0, 24}, 50, 1, 0, {}},
                      ChainCase{"after_last_day_day_one", {0, 24, 24, 24, 24, 24, 24}, 24, 1, 0, {}},
                      ChainCase{"clock_set_back_thirty_hours", {0, 24}, -30, 3, 2, {}}),
    [](const auto& c) { return std::string(c.param.name); });

class CalendarChain : public DailyTest, public ::testing::WithParamInterface<ChainCase> {};

TEST_P(CalendarChain, DecidesTheDayStates) {
    DailyRewards& model = MakeRewards(false);
    Play(model, GetParam(), &DailyTest::PassHours);
    EXPECT_EQ(model.availableReward, GetParam().available);
    EXPECT_EQ(model.stateRewards, GetParam().states);
}

// Days are counted from the first claim, not the latest. After 72 hours three days have passed, so
// day 4 is open and the unclaimed days 2 and 3 are missed. In the last row the claims fall at
// hours 0 and 24, and 144 hours more make 168, which is seven full days: the chain is over and
// begins again at day 1.
INSTANTIATE_TEST_SUITE_P(Cases, CalendarChain,
                         ::testing::Values(ChainCase{"first_launch", {}, 0, 1, 0, {A, U, U, U, U, U, U}},
                                           ChainCase{"same_day", {0}, 20, 0, 1, {C, U, U, U, U, U, U}},
                                           ChainCase{"next_day", {0}, 25, 2, 1, {C, A, U, U, U, U, U}},
                                           ChainCase{"three_days_later", {0}, 72, 4, 1, {C, M, M, A, U, U, U}},
                                           ChainCase{"today_claimed", {0, 72}, 2, 0, 4, {C, M, M, C, U, U, U}},
                                           ChainCase{"chain_ran_out", {0, 24}, 24 * 6, 1, 2, {A, U, U, U, U, U, U}}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST_F(DailyRewardsTest, CalendarChainRunOutDeletesTheStoredStates) {
    DailyRewards& model = MakeRewards(false);
    model.ClaimPrize();
    PassHours(model, 24);
    model.ClaimPrize();
    // Checked first, so that the missing keys below prove a deletion and not that nothing was ever
    // stored. State keys count from 0, so this one is day 2.
    ASSERT_TRUE(PlayerPrefs::HasKey(DailyRewards::StateKey(1)));
    PassHours(model, 24 * 6);
    for (int i = 0; i < 7; ++i) EXPECT_FALSE(PlayerPrefs::HasKey(DailyRewards::StateKey(i))) << i;
    EXPECT_FALSE(PlayerPrefs::HasKey(DailyRewards::GetStartChainRewardTimeKey()));
    // The last claim's time and day outlive the chain; only the day states and the chain's start
    // are dropped.
    EXPECT_TRUE(PlayerPrefs::HasKey(DailyRewards::GetLastRewardTimeKey()));
    EXPECT_EQ(PlayerPrefs::GetInt(DailyRewards::GetLastRewardKey()), 2);
}

TEST_F(DailyRewardsTest, MissedDayIsClaimedLaterAndPaysThatDay) {
    DailyRewards& model = MakeRewards(false);
    std::vector<int> paid;
    model.onClaimPrize.Subscribe([&](int day) { paid.push_back(day); });
    model.ClaimPrize();
    PassHours(model, 72);
    // At hour 72 day 2 is missed, so it is paid as day 2. Day 5 starts at hour 96 and is still to
    // come, so claiming it neither pays nor changes a state. Day 4 stays claimable throughout.
    model.ClaimPrizeMissed(2);
    model.ClaimPrizeMissed(5);  // not missed: refused
    EXPECT_EQ(paid, (std::vector<int>{1, 2}));
    EXPECT_EQ(model.stateRewards, (std::vector<DailyRewardState>{C, C, M, A, U, U, U}));
    EXPECT_EQ(PlayerPrefs::GetInt(DailyRewards::StateKey(1)), static_cast<int>(C));
}

TEST_F(DailyRewardsTest, ClaimStoresDayTimeAndShiftAndCountsDownFromTwentyFourHours) {
    DailyRewards& model = MakeRewards(true);
    // Set before the claim, which stores the shift in whole hours and adds it to the claim time.
    model.debugTime = hours(5);
    model.ClaimPrize();
    EXPECT_EQ(PlayerPrefs::GetInt(DailyRewards::GetLastRewardKey()), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(Tonvale::kDebugTimeKey), 5);
    const auto stored = Tonvale::ParseRoundTrip(PlayerPrefs::GetString(DailyRewards::GetLastRewardTimeKey()));
    ASSERT_TRUE(stored.has_value());
    // Compared within a millisecond, not for equality, since the time has been through its text
    // form.
    EXPECT_LT(abs(duration_cast<milliseconds>(*stored - (model.now + hours(5)))), milliseconds(1));
    const auto left = model.GetTimeDifference();
    EXPECT_LE(left, hours(24));
    EXPECT_GT(left, hours(24) - seconds(2));
    // Some time has passed since the claim, so the countdown is just under 24 hours and its hours
    // read 23.
    EXPECT_EQ(DailyRewards::GetFormattedTime(left).substr(0, 2), "23");
}

TEST_F(DailyRewardsTest, ClaimingTwiceChangesNothingAndSaysSo) {
    Tonvale::Base::SetDebugOverride(true);
    DailyRewards& model = MakeRewards(true);
    int paid = 0;
    model.onClaimPrize.Subscribe([&](int) { ++paid; });
    model.ClaimPrize();
    // The first claim's time is kept to show that the refused one does not push the countdown
    // back.
    const std::string stored = PlayerPrefs::GetString(DailyRewards::GetLastRewardTimeKey());
    // Capturing starts after the first claim, so the message found below belongs to the second.
    Engine::LogCapture log;
    PassHours(model, 1);
    model.ClaimPrize();
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(PlayerPrefs::GetString(DailyRewards::GetLastRewardTimeKey()), stored);
    EXPECT_TRUE(log.ContainsSubstring("Error! The player is trying to claim the same reward twice."));
    // The override is shared by all tests, so it is cleared here; the checks above are not fatal
    // and cannot skip this line.
    Tonvale::Base::SetDebugOverride(std::nullopt);
}

TEST_F(DailyRewardsTest, StoredDebugTimeOfFortyEightHoursMakesAClaimMadeNowTwoDaysOld) {
    // The three keys are written before the model is made, because it takes its state from the
    // store as it starts.
    PlayerPrefs::SetString(DailyRewards::GetLastRewardTimeKey(), Tonvale::FormatRoundTrip(Engine::DeviceClock::Now()));
    PlayerPrefs::SetInt(DailyRewards::GetLastRewardKey(), 3);
    PlayerPrefs::SetInt(Tonvale::kDebugTimeKey, 48);
    DailyRewards& model = MakeRewards(true);
    EXPECT_EQ(model.debugTime, hours(48));
    EXPECT_EQ(model.availableReward, 1);  // a skipped day: the chain starts over
    EXPECT_EQ(model.lastReward, 0);
}

TEST_F(DailyRewardsTest, UnreadableStoredTimeCountsAsNoClaimWithAWarning) {
    for (bool continuous : {true, false}) {
        SCOPED_TRACE(continuous ? "continuous" : "calendar");
        // Each mode starts from a reset world, so the calendar round does not meet the continuous
        // round's model.
        Engine::World::Reset();
        PlayerPrefs::SetString(DailyRewards::GetLastRewardTimeKey(), "01/03/2024 09:15:00");
        PlayerPrefs::SetString(DailyRewards::GetStartChainRewardTimeKey(), "01/03/2024 09:15:00");
        PlayerPrefs::SetInt(DailyRewards::GetLastRewardKey(), 3);
        Engine::LogCapture log;
        DailyRewards& model = MakeRewards(continuous);
        EXPECT_EQ(model.availableReward, 1);
        // Continuous mode forgets the last day along with its time, while calendar mode keeps the
        // stored 3. Both still offer day 1.
        EXPECT_EQ(model.lastReward, continuous ? 0 : 3);
        // Calendar mode also reads the chain's start, so it meets two unreadable times and warns
        // once for each.
        EXPECT_EQ(log.CountLevel(Engine::LogLevel::Warning), continuous ? 1 : 2);
        model.ClaimPrize();  // and the chain goes on from day 1
        EXPECT_EQ(PlayerPrefs::GetInt(DailyRewards::GetLastRewardKey()), 1);
        if (!continuous) {  // a damaged chain start is written afresh
            EXPECT_TRUE(Tonvale::ParseRoundTrip(PlayerPrefs::GetString(DailyRewards::GetStartChainRewardTimeKey())));
        }
    }
}

TEST_F(DailyRewardsTest, HaveRewardFollowsEveryCheck) {
    std::vector<bool> seen;
    // Subscribed before the model exists, because its first check already reports. The three
    // values are the first launch, the check after the claim and the one 25 hours later.
    DailyRewards::OnHaveReward.Subscribe([&](bool have) { seen.push_back(have); });
    DailyRewards& model = MakeRewards(true);
    model.ClaimPrize();
    PassHours(model, 25);
    EXPECT_EQ(seen, (std::vector<bool>{true, false, true}));
}

TEST_F(DailyRewardsTest, ResetForgetsEveryKey) {
    DailyRewards& model = MakeRewards(false);
    // With a debug shift set, the claim stores that key too, so Reset has one of each sort to
    // remove.
    model.debugTime = hours(2);
    model.ClaimPrize();
    model.Reset();
    for (const std::string& key :
         {std::string(DailyRewards::GetLastRewardKey()), std::string(DailyRewards::GetLastRewardTimeKey()),
          std::string(DailyRewards::GetStartChainRewardTimeKey()), std::string(Tonvale::kDebugTimeKey),
          DailyRewards::StateKey(0)})
        EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
}

TEST_F(DailyRewardsTest, PackagedChainHasSevenPaidDaysWithIcons) {
    const auto chain = Tonvale::LoadPackagedDailyRewards();
    ASSERT_EQ(chain.size(), 7u);
    for (const auto& gift : chain) {
        // Coins and gems are the units with a balance in the store; a packaged day in another unit
        // would fail here.
        EXPECT_TRUE(gift.unit == "Coins" || gift.unit == "Gems") << gift.unit;
        EXPECT_GT(gift.reward, 0);
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(BB_ASSETS_DIR) / gift.sprite)) << gift.sprite;
    }
}

}  // namespace
