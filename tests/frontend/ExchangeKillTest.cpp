// A gem-to-coin exchange is one store change: a process killed at any moment of repeated
// exchanges leaves gems and coins that still add up.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>

#include "frontend/shop/Menu_TabShop.h"
#include "platform/core/Log.h"
#include "platform/storage/PlayerPrefs.h"
#include "player/PlayerStore.h"

namespace {

using Engine::PlayerPrefs;
using Tonvale::PlayerStore;

constexpr int kStartGems = 100000;
constexpr int kGemsPaid = 10;
constexpr int kCoinsReceived = 500;

// A store of this process's own with the starting gems and no coins, closed for the children;
// empty if it cannot be opened.
std::filesystem::path FreshStore(const std::string& prefix) {
    std::filesystem::path db = std::filesystem::temp_directory_path() / (prefix + std::to_string(::getpid()) + ".db");
    std::filesystem::remove(db);
    if (!PlayerPrefs::Open(db)) return {};
    PlayerStore::ForgetCachedValues();
    PlayerStore::SetGems(kStartGems);
    PlayerStore::SetCoins(0);
    PlayerPrefs::Close();
    return db;
}

TEST(ExchangeKillTest, GemsTimesRatePlusCoinsSurvivesSigkill) {
    const std::filesystem::path db = FreshStore("bb-exchange-");
    ASSERT_FALSE(db.empty());

    std::mt19937 rng(17);
    int confirmed = 0;  // exchanges a child reported done
    for (int round = 0; round < 20; ++round) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            Engine::Debug::SetConsoleEnabled(false);
            PlayerPrefs::Open(db);
            PlayerStore::ForgetCachedValues();
            for (int n = 1; Tonvale::Menu_TabShop::ExchangeGems(kGemsPaid, kCoinsReceived); ++n)
                if (::write(fds[1], &n, sizeof n) != sizeof n) ::_exit(1);
            ::_exit(0);
        }
        ::close(fds[1]);
        int n = 0;
        ASSERT_EQ(::read(fds[0], &n, sizeof n), static_cast<ssize_t>(sizeof n));  // exchanging
        ::usleep(static_cast<useconds_t>(rng() % 15000));
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        while (::read(fds[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n)) {
        }  // drain what the child wrote before it died
        ::close(fds[0]);

        ASSERT_TRUE(PlayerPrefs::Open(db));
        PlayerStore::ForgetCachedValues();
        const int gems = PlayerStore::GetGems();
        const int coins = PlayerStore::GetCoins();
        const int exchanges = (kStartGems - gems) / kGemsPaid;
        ASSERT_EQ((kStartGems - gems) % kGemsPaid, 0) << "round " << round;
        ASSERT_EQ(coins, exchanges * kCoinsReceived)
            << "round " << round << ": " << gems << " gems, " << coins << " coins";
        ASSERT_GE(gems, 0);
        confirmed = std::max(confirmed, exchanges);
        PlayerPrefs::Close();
    }
    EXPECT_GT(confirmed, 20);  // the children did exchange between kills
    std::filesystem::remove(db);
    std::filesystem::remove(db.string() + "-wal");
    std::filesystem::remove(db.string() + "-shm");
    PlayerStore::ForgetCachedValues();
}

// What the shop shows is on disk: the child reports the balance after each exchange (what the bar
// and the toast show that frame) and is killed the moment a report arrives; the stored coins are
// never below a balance shown.
TEST(ExchangeKillTest, ACoinBalanceShownIsNeverTakenBackByAKill) {
    const std::filesystem::path db = FreshStore("bb-exchange-shown-");
    ASSERT_FALSE(db.empty());

    std::mt19937 rng(31);
    int lost = 0, kills = 0;
    for (int round = 0; round < 30; ++round) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            Engine::Debug::SetConsoleEnabled(false);
            PlayerPrefs::Open(db);
            PlayerStore::ForgetCachedValues();
            while (Tonvale::Menu_TabShop::ExchangeGems(kGemsPaid, kCoinsReceived)) {
                const int shown = PlayerStore::GetCoins();
                if (::write(fds[1], &shown, sizeof shown) != sizeof shown) ::_exit(1);
            }
            ::_exit(0);
        }
        ::close(fds[1]);
        int shown = 0, last = 0;
        const int reports = 1 + static_cast<int>(rng() % 6);
        for (int r = 0; r < reports && ::read(fds[0], &shown, sizeof shown) == static_cast<ssize_t>(sizeof shown); ++r)
            last = shown;
        ::kill(pid, SIGKILL);
        ++kills;
        ::waitpid(pid, nullptr, 0);
        while (::read(fds[0], &shown, sizeof shown) == static_cast<ssize_t>(sizeof shown)) last = std::max(last, shown);
        ::close(fds[0]);

        ASSERT_TRUE(PlayerPrefs::Open(db));
        PlayerStore::ForgetCachedValues();
        if (PlayerStore::GetCoins() < last) ++lost;
        EXPECT_GE(PlayerStore::GetCoins(), last) << "round " << round;
        PlayerPrefs::Close();
    }
    EXPECT_EQ(kills, 30);
    EXPECT_EQ(lost, 0) << "grants shown and lost";
    for (const char* suffix : {"", "-wal", "-shm", ".last-good"}) std::filesystem::remove(db.string() + suffix);
    PlayerStore::ForgetCachedValues();
}

}  // namespace
