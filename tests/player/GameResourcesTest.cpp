/*
 * Checks that the game's configuration is read alike from plain and enciphered text, that start-up
 * reads it and then announces it, and that the ball and ground tables are found. The reading tests
 * call ReadConfig on objects outside any scene and compare the results through Values. Tests of
 * start-up and of the packaged tables create the component on a game object, and the start-up test
 * needs a frame to be stepped before anything is read. The ball lookups work on a small hand-made
 * table.
 */
#include <ostream>
#include <string>
#include <tuple>

#include "music/StringCipher.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/storage/Files.h"
#include "player/BallData.h"
#include "player/GameResources.h"
#include "player/GroundData.h"
#include "player/PlayerFixture.h"

using Tonvale::BallData;
using Tonvale::GameResources;
using Tonvale::GroundData;

namespace {

// The number of ground themes is not among the keys, so the 16 the tests expect does not come from
// this text.
constexpr const char* kConfig =
    R"({"LINK_SERVER": "http://127.0.0.1:9000/", "LINK_CONFIG": "config_list_song_1.0.0.txt",
  "KEY_CONFIG": "secret", "LEADERBOARD_URL": "http://127.0.0.1:9001/", "LEADERBOARD_MODE_ID": 3,
  "POLICY_URL": "https://example.org/policy", "TERM_OF_USE_URL": "", "GEM_ADS_VALUE": 20, "GEM_ADS_MAX": 5,
  "COIN_CONVERT_1": 500, "GEM_CONVERT_1": 10, "COIN_CONVERT_2": 1200, "GEM_CONVERT_2": 20,
  "COIN_CONVERT_3": 3500, "GEM_CONVERT_3": 50})";

// Gathers the configuration as one comparable tuple of copies. A new configuration field must be
// added here, or the comparisons between two sources will not notice that it differs.
auto Values(const GameResources& r) {
    return std::make_tuple(r.groundThemeCount, r.leaderboardUrl, r.leaderboardModeId, r.policyUrl, r.termsUrl,
                           r.GEM_ADS_VALUE, r.GEM_ADS_MAX, r.COIN_CONVERT_1, r.COIN_CONVERT_2, r.COIN_CONVERT_3,
                           r.GEM_CONVERT_1, r.GEM_CONVERT_2, r.GEM_CONVERT_3, r.LINK_SERVER, r.LINK_CONFIG,
                           r.KEY_CONFIG);
}

class GameResourcesTest : public PlayerTest {
protected:
    GameResources& Resources(const char* name) {
        return Engine::GameObject::Create(name).AddComponent<GameResources>();
    }
};

TEST_F(GameResourcesTest, PlainAndEncipheredConfigurationGiveTheSameValues) {
    GameResources plain;
    GameResources enciphered;
    ASSERT_TRUE(plain.ReadConfig(kConfig));
    // ReadConfig takes either form through the same call; the enciphered text must be made with
    // the pass phrase the class itself supplies.
    ASSERT_TRUE(
        enciphered.ReadConfig(Tonvale::BeatAudio::StringCipher::Encrypt(kConfig, GameResources::ConfigPassPhrase())));
    EXPECT_EQ(Values(plain), Values(enciphered));
    EXPECT_EQ(plain.groundThemeCount, 16);
    EXPECT_EQ(plain.leaderboardModeId, 3);
    EXPECT_EQ(plain.COIN_CONVERT_3, 3500);
    EXPECT_EQ(plain.KEY_CONFIG, "secret");
}

TEST_F(GameResourcesTest, PackagedConfigurationIsEncipheredAndComplete) {
    EXPECT_EQ(GameResources::ConfigPassPhrase().size(), 49u);
    const std::string packaged = Engine::Files::ReadPackagedText(GameResources::ConfigResource);
    ASSERT_FALSE(packaged.empty());
    // Plain JSON would begin with a brace, so this catches a package built without enciphering.
    EXPECT_FALSE(packaged.starts_with("{"));
    GameResources fromPackage;
    GameResources fromSource;
    ASSERT_TRUE(fromPackage.ReadConfig(packaged));
    // Compared with the JSON in the build folder, so a package that has fallen behind its source
    // is noticed.
    ASSERT_TRUE(fromSource.ReadConfig(Engine::Files::ReadText(std::string(BB_BINARY_DIR) + "/config/GameConfig.json")));
    EXPECT_EQ(Values(fromPackage), Values(fromSource));
    EXPECT_EQ(fromPackage.LINK_SERVER, "http://127.0.0.1:8765/");
    EXPECT_TRUE(fromPackage.LINK_CONFIG.ends_with("config_list_song_1.0.0.txt"));
    EXPECT_FALSE(fromPackage.KEY_CONFIG.empty());
    EXPECT_GT(fromPackage.GEM_ADS_VALUE, 0);
    EXPECT_GT(fromPackage.GEM_ADS_MAX, 0);
    // Zero is what a field holds when nothing was read into it, so a rate that is missing from the
    // configuration would show up here.
    for (int rate : {fromPackage.COIN_CONVERT_1, fromPackage.COIN_CONVERT_2, fromPackage.COIN_CONVERT_3,
                     fromPackage.GEM_CONVERT_1, fromPackage.GEM_CONVERT_2, fromPackage.GEM_CONVERT_3})
        EXPECT_GT(rate, 0);
}

TEST_F(GameResourcesTest, UnreadableConfigurationLeavesEmptyValues) {
    GameResources resources;
    // Set beforehand to prove that a failed read clears earlier values. Keeping them would leave a
    // mix of old and empty settings; the theme count alone keeps its 16.
    resources.KEY_CONFIG = "old";
    Engine::LogCapture log;
    EXPECT_FALSE(resources.ReadConfig("not a cipher text"));
    EXPECT_EQ(resources.KEY_CONFIG, "");
    EXPECT_EQ(resources.GEM_ADS_MAX, 0);
    EXPECT_EQ(resources.groundThemeCount, 16);
    EXPECT_EQ(log.CountLevel(Engine::LogLevel::Error), 1);
}

TEST_F(GameResourcesTest, StartReadsTheConfigurationThenAnnouncesIt) {
    int announced = 0;
    // Registered before the component exists so that the single announcement is counted. The
    // registration is static and the callback refers to a local variable, so it is removed before
    // the test ends.
    auto token = GameResources::AddConfigLoaded([&] { ++announced; });
    GameResources& resources = Resources("Game Resources");
    driver.Step();
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(resources.LINK_SERVER, "http://127.0.0.1:8765/");
    EXPECT_EQ(GameResources::Instance(), &resources);
    GameResources::RemoveConfigLoaded(token);
}

BallData Balls() {
    BallData data;
    // The keys are deliberately out of numerical order, which lets the tests tell the order of the
    // list from the order of the numbers.
    for (int key : {7, 3, 11}) {
        BallData::Ball ball;
        ball.key = key;
        ball.model = "Balls/p" + std::to_string(key);
        data.balls.push_back(ball);
    }
    return data;
}

// One lookup: the key asked for, the key that should follow it, the model expected and the number
// of errors logged by both calls together.
struct KeyCase {
    int key;
    int next;
    const char* model;
    int errors;
};
// GoogleTest finds this by argument lookup and uses it to name the case in a failure message.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << "key " << c.key << " (" << c.model << ")"; }

class BallDataTest : public PlayerTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(BallDataTest, ModelOfAndNextKey) {
    const BallData data = Balls();
    const KeyCase& c = GetParam();
    Engine::LogCapture log;
    EXPECT_EQ(data.ModelOf(c.key), c.model);
    // The next key follows the list 7, 3, 11: after 7 comes 3, and after the last, 11, it wraps
    // round to 7. The unknown key 5 gets the first ball's model and key, and the two calls log one
    // error between them.
    EXPECT_EQ(data.NextKey(c.key), c.next);
    EXPECT_EQ(log.CountLevel(Engine::LogLevel::Error), c.errors);
    if (c.errors) {
        EXPECT_TRUE(log.Contains("Not found ball with id: " + std::to_string(c.key) + " => return default"));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, BallDataTest,
                         ::testing::Values(KeyCase{7, 3, "Balls/p7", 0}, KeyCase{3, 11, "Balls/p3", 0},
                                           KeyCase{11, 7, "Balls/p11", 0}, KeyCase{5, 7, "Balls/p7", 1}));

TEST_F(GameResourcesTest, PackagedCataloguesAreRegisteredWhenCreated) {
    GameResources& resources = Resources("Game Resources");
    // No frame has been stepped, so the tables must be in place as soon as the component is
    // created.
    ASSERT_TRUE(resources.ballData);
    EXPECT_GE(resources.ballData->balls.size(), 12u);
    EXPECT_EQ(resources.ballData->balls.front().key, 0);
    for (int i = 0; i < GameResources::GroundThemes; ++i) {
        auto ground = Engine::Resources::Load<GroundData>("Data/Ground/Ground" + std::to_string(i));
        ASSERT_TRUE(ground) << i;
        EXPECT_GE(ground->phases.size(), 3u);
        EXPECT_LE(ground->phases.size(), 5u);
    }
}

}  // namespace
