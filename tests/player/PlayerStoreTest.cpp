#include <functional>
#include <string>

#include "platform/storage/PlayerPrefs.h"
#include "player/GameConfig.h"
#include "player/PlayerStore.h"
#include "player/PlayerFixture.h"

using Engine::PlayerPrefs;
using Tonvale::GameConfig;
using Tonvale::PlayerStore;

namespace {

using PlayerStoreTest = PlayerTest;

TEST_F(PlayerStoreTest, FreshInstallReadsTheDefaults) {
    EXPECT_EQ(PlayerStore::GetCoins(), 0);
    EXPECT_EQ(PlayerStore::GetGems(), 0);
    EXPECT_TRUE(PlayerStore::IsSoundOn());
    EXPECT_TRUE(PlayerStore::IsMusicOn());
    EXPECT_EQ(PlayerStore::GetLastPlayedBall(), 0);
    for (int ball = 0; ball < 20; ++ball) EXPECT_FALSE(PlayerStore::IsBallUnlocked(ball));
    EXPECT_TRUE(PlayerStore::IS_1st_PLAYGAME());
    EXPECT_FALSE(PlayerStore::IsTutorialCompleted());
    EXPECT_EQ(PlayerStore::GetSensitivity(), 0);
    EXPECT_EQ(PlayerStore::GetLastPlayedSong(), "");
    EXPECT_EQ(PlayerStore::GetBestScore(12), 0);
    EXPECT_FALSE(PlayerStore::HasThreeStars(12));
    EXPECT_TRUE(PlayerPrefs::AllEntries().empty()) << "reading stores nothing";
}

TEST_F(PlayerStoreTest, SetCoinsRaisesCoinsChangedOncePerCall) {
    int coins = 0, gems = 0;
    auto coinToken = PlayerStore::CoinsChanged.Subscribe([&] { ++coins; });
    auto gemToken = PlayerStore::GemsChanged.Subscribe([&] { ++gems; });
    PlayerStore::SetCoins(100);
    PlayerStore::SetCoins(100);   // unchanged value: still raised
    EXPECT_EQ(coins, 2);
    EXPECT_EQ(gems, 0);
    PlayerStore::SetGems(5);
    EXPECT_EQ(coins, 2);
    EXPECT_EQ(gems, 1);
    EXPECT_EQ(PlayerPrefs::GetInt(GameConfig::User_Golds), 100);
    PlayerStore::CoinsChanged.Unsubscribe(coinToken);
    PlayerStore::GemsChanged.Unsubscribe(gemToken);
}

TEST_F(PlayerStoreTest, SettersWriteTheStoreAndKeepTheMemoryCopy) {
    PlayerStore::SetCoins(-30);   // no range checks
    PlayerStore::SetStars(4, 7);
    PlayerStore::SetSoundOn(false);
    PlayerStore::UnlockBall(3);
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(folder / "prefs.db"));   // everything was committed
    PlayerStore::ForgetCachedValues();
    EXPECT_EQ(PlayerStore::GetCoins(), -30);
    EXPECT_EQ(PlayerStore::GetStars(4), 7);
    EXPECT_FALSE(PlayerStore::IsSoundOn());
    EXPECT_TRUE(PlayerStore::IsBallUnlocked(3));
    EXPECT_EQ(PlayerPrefs::GetString(GameConfig::User_Setting_Sound), "False");
    EXPECT_EQ(PlayerPrefs::GetString(GameConfig::Key(GameConfig::User_Ball_Unlocked_, 3)), "True");
}

struct BoolCase {
    const char* stored;   // nullptr: absent
    bool defaultValue;
    bool expected;
};

class BoolReadingTest : public PlayerTest, public ::testing::WithParamInterface<BoolCase> {};

TEST_P(BoolReadingTest, AcceptsTrueAndFalseInAnyCaseElseTheDefault) {
    const BoolCase& c = GetParam();
    if (c.stored) PlayerPrefs::SetString("flag", c.stored);
    EXPECT_EQ(PlayerStore::ReadBool("flag", c.defaultValue), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, BoolReadingTest,
                         ::testing::Values(BoolCase{nullptr, true, true}, BoolCase{nullptr, false, false},
                                           BoolCase{"True", false, true}, BoolCase{"false", true, false},
                                           BoolCase{"TRUE", false, true}, BoolCase{"fAlSe", true, false},
                                           BoolCase{"yes", true, true}, BoolCase{"1", false, false},
                                           BoolCase{"", true, true}, BoolCase{" true", false, false}));

TEST_F(PlayerStoreTest, UnreadableBooleansReadAsTheKeysDefault) {
    PlayerPrefs::SetString(GameConfig::User_Setting_Music, "maybe");
    PlayerPrefs::SetString(GameConfig::COMPLETED_TUTORIAL, "maybe");
    PlayerPrefs::SetInt(GameConfig::IS_1st_PLAYGAME, 0);   // another slot than the string one
    EXPECT_TRUE(PlayerStore::IsMusicOn());
    EXPECT_FALSE(PlayerStore::IsTutorialCompleted());
    EXPECT_TRUE(PlayerStore::IS_1st_PLAYGAME());
}

TEST_F(PlayerStoreTest, UserNameIsDrawnUntilOneIsSet) {
    for (int i = 0; i < 5; ++i) {
        const std::string name = PlayerStore::GetUserName();
        ASSERT_EQ(name.size(), 11u);
        EXPECT_EQ(name.substr(0, 6), "Player");
    }
    EXPECT_FALSE(PlayerPrefs::HasKey(GameConfig::User_Name));
    PlayerStore::SetUserName("Mai");
    EXPECT_EQ(PlayerStore::GetUserName(), "Mai");
}

}  // namespace
