/*
 * Checks how the player's values travel between typed getters and setters, their in-memory copy
 * and the preference database. Tests write through the store, then read the raw key or close and
 * reopen the database and forget the cached values, so that the next getter has to go to the file.
 * Change events, text booleans, the drawn user name, saturating balances and batched writes are
 * covered on the same store. Both the cached values and the events are static, so tests forget the
 * former and unsubscribe from the latter.
 */
#include <functional>
#include <limits>
#include <ostream>
#include <string>

#include "platform/storage/PlayerPrefs.h"
#include "player/GameConfig.h"
#include "player/PlayerFixture.h"
#include "player/PlayerStore.h"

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
    // GetUserName is not among the reads above: it stores the name it draws, so this check would
    // then fail.
    EXPECT_TRUE(PlayerPrefs::AllEntries().empty()) << "reading stores nothing";
}

TEST_F(PlayerStoreTest, SetCoinsRaisesCoinsChangedOncePerCall) {
    int coins = 0, gems = 0;
    // The handlers hold references to locals, so both tokens must be unsubscribed before the test
    // returns.
    auto coinToken = PlayerStore::CoinsChanged.Subscribe([&] { ++coins; });
    auto gemToken = PlayerStore::GemsChanged.Subscribe([&] { ++gems; });
    PlayerStore::SetCoins(100);
    PlayerStore::SetCoins(100);  // unchanged value: still raised
    EXPECT_EQ(coins, 2);
    EXPECT_EQ(gems, 0);
    PlayerStore::SetGems(5);
    EXPECT_EQ(coins, 2);
    EXPECT_EQ(gems, 1);
    // Reading the raw key ties the balance to an int entry under User_Golds, which existing saves
    // depend on.
    EXPECT_EQ(PlayerPrefs::GetInt(GameConfig::User_Golds), 100);
    PlayerStore::CoinsChanged.Unsubscribe(coinToken);
    PlayerStore::GemsChanged.Unsubscribe(gemToken);
}

TEST_F(PlayerStoreTest, SettersWriteTheStoreAndKeepTheMemoryCopy) {
    PlayerStore::SetCoins(-30);  // no range checks
    PlayerStore::SetStars(4, 7);
    PlayerStore::SetSoundOn(false);
    PlayerStore::UnlockBall(3);
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(folder / "prefs.db"));  // everything was committed
    // The cached values outlive the closed database. Without this call the getters below could
    // answer from memory and prove nothing about the file.
    PlayerStore::ForgetCachedValues();
    EXPECT_EQ(PlayerStore::GetCoins(), -30);
    EXPECT_EQ(PlayerStore::GetStars(4), 7);
    EXPECT_FALSE(PlayerStore::IsSoundOn());
    EXPECT_TRUE(PlayerStore::IsBallUnlocked(3));
    // Booleans are stored as the words "True" and "False", not as ints. A ball's key is built from
    // the prefix and its index.
    EXPECT_EQ(PlayerPrefs::GetString(GameConfig::User_Setting_Sound), "False");
    EXPECT_EQ(PlayerPrefs::GetString(GameConfig::Key(GameConfig::User_Ball_Unlocked_, 3)), "True");
}

struct BoolCase {
    const char* stored;  // nullptr: absent
    bool defaultValue;
    bool expected;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BoolCase. It handles the null text itself, since streaming a null char pointer is undefined.
void PrintTo(const BoolCase& c, std::ostream* os) {
    *os << (c.stored ? c.stored : "(absent)") << " default " << c.defaultValue;
}

// WithParamInterface adds just the parameter. TestWithParam would bring in a second testing::Test
// base beside the one from PlayerTest.
class BoolReadingTest : public PlayerTest, public ::testing::WithParamInterface<BoolCase> {};

TEST_P(BoolReadingTest, AcceptsTrueAndFalseInAnyCaseElseTheDefault) {
    const BoolCase& c = GetParam();
    if (c.stored) PlayerPrefs::SetString("flag", c.stored);
    EXPECT_EQ(PlayerStore::ReadBool("flag", c.defaultValue), c.expected);
}

// The four readable words are paired with the opposite default, so the result can come from the
// text alone. "1" and " true" with default false show that digits are not accepted and blanks are
// not trimmed.
INSTANTIATE_TEST_SUITE_P(Cases, BoolReadingTest,
                         ::testing::Values(BoolCase{nullptr, true, true}, BoolCase{nullptr, false, false},
                                           BoolCase{"True", false, true}, BoolCase{"false", true, false},
                                           BoolCase{"TRUE", false, true}, BoolCase{"fAlSe", true, false},
                                           BoolCase{"yes", true, true}, BoolCase{"1", false, false},
                                           BoolCase{"", true, true}, BoolCase{" true", false, false}));

TEST_F(PlayerStoreTest, UnreadableBooleansReadAsTheKeysDefault) {
    PlayerPrefs::SetString(GameConfig::User_Setting_Music, "maybe");
    PlayerPrefs::SetString(GameConfig::COMPLETED_TUTORIAL, "maybe");
    PlayerPrefs::SetInt(GameConfig::IS_1st_PLAYGAME, 0);  // another slot than the string one
    EXPECT_TRUE(PlayerStore::IsMusicOn());
    EXPECT_FALSE(PlayerStore::IsTutorialCompleted());
    EXPECT_TRUE(PlayerStore::IS_1st_PLAYGAME());
}

TEST_F(PlayerStoreTest, DefaultUserNameIsDrawnOnceAndStoredUntilOneIsSet) {
    const std::string drawn = PlayerStore::GetUserName();
    // "Player" is 6 characters and 5 more are drawn after it, 11 in total.
    ASSERT_EQ(drawn.size(), 11u);
    EXPECT_EQ(drawn.substr(0, 6), "Player");
    EXPECT_EQ(PlayerPrefs::GetString(GameConfig::User_Name, ""), drawn);
    // A name drawn anew on each read would almost surely differ within these five reads.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(PlayerStore::GetUserName(), drawn) << "read " << i;
    PlayerStore::SetUserName("Mai");
    EXPECT_EQ(PlayerStore::GetUserName(), "Mai");
}

}  // namespace

namespace {

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

// One pair of operands with both expected results after clamping to the int range. In the balance
// checks, a is the starting balance and b the amount added.
struct AmountCase {
    int a, b, sum, product;
};

void PrintTo(const AmountCase& c, std::ostream* os) { *os << c.a << " and " << c.b; }

class AmountTest : public PlayerTest, public ::testing::WithParamInterface<AmountCase> {};

// Adding to a balance near the ends of the range stops there instead of wrapping.
TEST_P(AmountTest, SumsAndProductsSaturate) {
    const AmountCase& c = GetParam();
    // The helpers are checked directly first, then the same sum is expected from both balances,
    // from what the Add calls return and from the reopened database.
    EXPECT_EQ(PlayerStore::SaturatingAdd(c.a, c.b), c.sum);
    EXPECT_EQ(PlayerStore::SaturatingMultiply(c.a, c.b), c.product);
    PlayerStore::SetCoins(c.a);
    EXPECT_EQ(PlayerStore::AddCoins(c.b), c.sum);
    PlayerStore::SetGems(c.a);
    EXPECT_EQ(PlayerStore::AddGems(c.b), c.sum);
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(folder / "prefs.db"));
    PlayerStore::ForgetCachedValues();
    EXPECT_EQ(PlayerStore::GetCoins(), c.sum);
    EXPECT_EQ(PlayerStore::GetGems(), c.sum);
}

// kMax - 3 plus 5 would be two past the end, so it stops at kMax; kMin + 1 minus 2 stops at kMin.
// The sign of the true product picks the end: kMin times -1 is one above kMax and gives kMax,
// while kMax times kMin gives kMin. 65536 squared is 2^32, whose low 32 bits are all zero, so a
// check made after wrapping would see a harmless 0.
INSTANTIATE_TEST_SUITE_P(Cases, AmountTest,
                         ::testing::Values(AmountCase{100, 30, 130, 3000}, AmountCase{kMax - 3, 5, kMax, kMax},
                                           AmountCase{kMax, kMax, kMax, kMax}, AmountCase{kMin + 1, -2, kMin, kMax},
                                           AmountCase{kMin, -1, kMin, kMax}, AmountCase{-5, 3, -2, -15},
                                           AmountCase{kMax, kMin, -1, kMin}, AmountCase{65536, 65536, 131072, kMax}));

// The profile's several writes of one change commit together.
TEST_F(PlayerStoreTest, BatchWritesSeveralKeysAsOneChange) {
    int coinNotices = 0;
    auto token = PlayerStore::CoinsChanged.Subscribe([&] { ++coinNotices; });
    PlayerStore::SetGems(50);
    {
        // The batch lasts until the closing brace. The database is closed after that, so the
        // reopened file is read with the batch ended.
        PlayerStore::Batch batch;
        // 50 gems less 20 leaves the 30 expected after reopening.
        PlayerStore::AddGems(-20);
        PlayerStore::AddCoins(400);
        PlayerStore::SetBestScore(3, 1200);
        EXPECT_EQ(PlayerStore::GetCoins(), 400) << "visible inside the batch";
        EXPECT_EQ(coinNotices, 1) << "displays hear at once";
    }
    // Done ahead of the ASSERT below, which can leave the test early while the handler still
    // refers to coinNotices.
    PlayerStore::CoinsChanged.Unsubscribe(token);
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(folder / "prefs.db"));
    PlayerStore::ForgetCachedValues();
    EXPECT_EQ(PlayerStore::GetGems(), 30);
    EXPECT_EQ(PlayerStore::GetCoins(), 400);
    EXPECT_EQ(PlayerStore::GetBestScore(3), 1200);
}

}  // namespace
