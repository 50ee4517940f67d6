// A gift claim is one store change: a process killed at any moment of repeated claims never keeps
// a payout without its claim, nor a claim without its payout.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <string>

#include "common/EngineReset.h"
#include "daily/DailyQuests.h"
#include "daily/DailyRewards.h"
#include "daily/RoundTripTime.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeadlessDriver.h"
#include "platform/storage/Files.h"
#include "platform/storage/PlayerPrefs.h"
#include "player/PlayerStore.h"
#include "storage/ChildProcess.h"
#include "storage/TempFolder.h"

namespace {

using Engine::PlayerPrefs;
using Tonvale::DailyRewards;
using Tonvale::PlayerStore;

constexpr int kChainDays = 100000;  // long enough that the child never completes it

// Every day pays one coin into the store, so the coins always equal the last day claimed.
DailyRewards& OneCoinADay() {
    auto& model = Engine::GameObject::Create("DailyRewards").AddComponent<DailyRewards>();
    model.rewards.assign(kChainDays, Tonvale::ItemDailyRewards{"Coins", 1, ""});
    model.onClaimPrize.Subscribe([&model](int day) { PlayerStore::AddCoins(model.GetReward(day).reward); });
    return model;
}

TEST(DailyClaimKillTest, CoinsPaidMatchTheDayStoredAfterEverySigkill) {
    TestCommon::ResetCoreEngine();
    TempFolder folder;
    const auto db = folder / "prefs.db";
    Engine::Files::SetWritableFolder(folder.Path());
    std::mt19937 rng(23);
    int claimsSeen = 0;
    int maxDay = 0;
    for (int round = 0; round < 12; ++round) {
        ChildProcess child = ChildProcess::Fork([&](int pipe) {
            PlayerPrefs::Open(db);
            PlayerStore::ForgetCachedValues();
            Engine::HeadlessDriver driver(0.1f);
            DailyRewards& model = OneCoinADay();
            driver.Step();
            for (int n = 1;; ++n) {
                model.ClaimPrize();
                if (::write(pipe, &n, sizeof n) != sizeof n) ::_exit(1);
                Engine::DeviceClock::AddShift(std::chrono::hours(24));
                model.RefreshTime();
                model.CheckRewards();
            }
        });
        ASSERT_GE(child.reader, 0);
        int n = 0;
        ASSERT_EQ(::read(child.reader, &n, sizeof n), static_cast<ssize_t>(sizeof n));  // claiming
        claimsSeen = std::max(claimsSeen, n);                                           // the first claim counts too
        ::usleep(static_cast<useconds_t>(rng() % 20000));
        child.Wait(true);
        while (::read(child.reader, &n, sizeof n) == static_cast<ssize_t>(sizeof n))
            claimsSeen = std::max(claimsSeen, n);

        ASSERT_TRUE(PlayerPrefs::Open(db));
        PlayerStore::ForgetCachedValues();
        const int coins = PlayerStore::GetCoins();
        const int day = PlayerPrefs::GetInt(DailyRewards::GetLastRewardKey());
        EXPECT_EQ(coins, day) << "round " << round;
        maxDay = std::max(maxDay, day);
        // The next child comes back a day after the last claim stored, so its chain goes on.
        if (const auto last = Tonvale::ReadStoredInstant(DailyRewards::GetLastRewardTimeKey()))
            Engine::DeviceClock::SetShift(std::chrono::duration_cast<std::chrono::seconds>(
                *last + std::chrono::hours(25) - std::chrono::system_clock::now()));
        PlayerPrefs::Close();
    }
    Engine::DeviceClock::SetShift(std::chrono::seconds(0));
    EXPECT_GT(claimsSeen, 0);
    EXPECT_GT(maxDay, 1);  // claims did survive, across children
    TestCommon::ResetCoreEngine();
}

// A quest claim is one store change too: the coins always equal the days whose quest was claimed.
// Each day's one quest is finished, claimed for a coin, and the next day drawn.
TEST(DailyClaimKillTest, QuestCoinsMatchTheClaimsStoredAfterEverySigkill) {
    using Tonvale::DailyQuests;
    using Tonvale::STATE_DAILY_QUEST;
    TestCommon::ResetCoreEngine();
    TempFolder folder;
    const auto db = folder / "prefs.db";
    Engine::Files::SetWritableFolder(folder.Path());
    std::mt19937 rng(29);
    const auto firstDraw = std::chrono::system_clock::now();
    ASSERT_TRUE(PlayerPrefs::Open(db));
    PlayerPrefs::SetString(DailyQuests::kLastTimeKey, Tonvale::FormatRoundTrip(firstDraw));
    PlayerPrefs::Save();
    PlayerPrefs::Close();
    int maxDay = 0;
    for (int round = 0; round < 10; ++round) {
        // The child's clock is shifted to the day of the last draw stored, so it goes on from there.
        ASSERT_TRUE(PlayerPrefs::Open(db));
        const auto draw = Tonvale::ReadStoredInstant(DailyQuests::kLastTimeKey);
        ASSERT_TRUE(draw.has_value());
        PlayerPrefs::SetInt(
            Tonvale::kDebugTimeKey,
            static_cast<int>(std::chrono::round<std::chrono::hours>(*draw - std::chrono::system_clock::now()).count()));
        PlayerPrefs::Save();
        PlayerPrefs::Close();
        ChildProcess child = ChildProcess::Fork([&](int pipe) {
            PlayerPrefs::Open(db);
            PlayerStore::ForgetCachedValues();
            Engine::HeadlessDriver driver(0.1f);
            auto& model = Engine::GameObject::Create("DailyQuests").AddComponent<DailyQuests>();
            Tonvale::DailyQuestRecord quest;
            quest.numberTarget = 1;
            model.quests = {quest};
            model.numberQuestEachDay = 1;
            model.onClaimPrize.Subscribe([](int) { PlayerStore::AddCoins(1); });
            driver.Step();
            for (int n = 1;; ++n) {
                const STATE_DAILY_QUEST state = model._myDailyQuest.at(0).myState;
                if (state == STATE_DAILY_QUEST::ACTIVE) model.CompleteQuest(0, -1);
                if (state == STATE_DAILY_QUEST::DONE) model.ClaimPrizeQuest(0);
                if (state == STATE_DAILY_QUEST::CLAIMED) {
                    model.debugTime += std::chrono::hours(24);
                    model.CheckQuests();
                }
                if (::write(pipe, &n, sizeof n) != sizeof n) ::_exit(1);
            }
        });
        ASSERT_GE(child.reader, 0);
        int n = 0;
        ASSERT_EQ(::read(child.reader, &n, sizeof n), static_cast<ssize_t>(sizeof n));  // claiming
        ::usleep(static_cast<useconds_t>(rng() % 20000));
        child.Wait(true);

        ASSERT_TRUE(PlayerPrefs::Open(db));
        PlayerStore::ForgetCachedValues();
        const auto last = Tonvale::ReadStoredInstant(DailyQuests::kLastTimeKey);
        ASSERT_TRUE(last.has_value());
        const int day = static_cast<int>(std::chrono::round<std::chrono::hours>(*last - firstDraw).count() / 24);
        Tonvale::DailyQuestRecord stored;  // absent when the child died before its first draw was written
        Tonvale::DailyQuest::QuestFromText(PlayerPrefs::GetString(DailyQuests::QuestKey(0)), stored);
        const int claimed = day + (stored.myState == STATE_DAILY_QUEST::CLAIMED ? 1 : 0);
        EXPECT_EQ(PlayerStore::GetCoins(), claimed) << "round " << round << " day " << day;
        maxDay = std::max(maxDay, day);
        PlayerPrefs::Close();
    }
    EXPECT_GT(maxDay, 1);  // days did go by, across children
    TestCommon::ResetCoreEngine();
}

// A gift shown is a gift kept: the child reports its coins after each claim (what the frame after
// the claim shows) and is killed the moment a report arrives; the stored coins are never below.
TEST(DailyClaimKillTest, AClaimShownIsNeverTakenBackByAKill) {
    TestCommon::ResetCoreEngine();
    TempFolder folder;
    const auto db = folder / "prefs.db";
    Engine::Files::SetWritableFolder(folder.Path());
    std::mt19937 rng(37);
    int lost = 0, shownAtAll = 0;
    for (int round = 0; round < 12; ++round) {
        ChildProcess child = ChildProcess::Fork([&](int pipe) {
            PlayerPrefs::Open(db);
            PlayerStore::ForgetCachedValues();
            Engine::HeadlessDriver driver(0.1f);
            DailyRewards& model = OneCoinADay();
            driver.Step();
            for (;;) {
                model.ClaimPrize();
                const int shown = PlayerStore::GetCoins();
                if (::write(pipe, &shown, sizeof shown) != sizeof shown) ::_exit(1);
                Engine::DeviceClock::AddShift(std::chrono::hours(24));
                model.RefreshTime();
                model.CheckRewards();
            }
        });
        ASSERT_GE(child.reader, 0);
        int shown = 0, last = 0;
        const int reports = 1 + static_cast<int>(rng() % 4);
        for (int r = 0; r < reports && ::read(child.reader, &shown, sizeof shown) == static_cast<ssize_t>(sizeof shown);
             ++r)
            last = shown;
        child.Wait(true);
        while (::read(child.reader, &shown, sizeof shown) == static_cast<ssize_t>(sizeof shown))
            last = std::max(last, shown);
        shownAtAll = std::max(shownAtAll, last);

        ASSERT_TRUE(PlayerPrefs::Open(db));
        PlayerStore::ForgetCachedValues();
        if (PlayerStore::GetCoins() < last) ++lost;
        EXPECT_GE(PlayerStore::GetCoins(), last) << "round " << round;
        if (const auto claimed = Tonvale::ReadStoredInstant(DailyRewards::GetLastRewardTimeKey()))
            Engine::DeviceClock::SetShift(std::chrono::duration_cast<std::chrono::seconds>(
                *claimed + std::chrono::hours(25) - std::chrono::system_clock::now()));
        PlayerPrefs::Close();
    }
    Engine::DeviceClock::SetShift(std::chrono::seconds(0));
    EXPECT_GT(shownAtAll, 1);
    EXPECT_EQ(lost, 0) << "gifts shown and lost";
    TestCommon::ResetCoreEngine();
}

}  // namespace
