// Whole runs played by the bot finger, headless with a fixed frame time.
#include <cmath>

#include "LevelFixture.h"
#include "level/Autoplay.h"
#include "platform/core/Log.h"

using namespace Tonvale;
using namespace LevelTesting;
using Tonvale::BeatAudio::Data::HardSong;

namespace {

// Gaps between 0.3 and 0.7 s in a fixed pattern, so tiles zigzag by different amounts.
Song ShortSong(int beats, int id = 7) {
    std::vector<float> appears{0.5f};
    const float gaps[] = {0.45f, 0.6f, 0.35f, 0.5f, 0.7f, 0.4f, 0.55f};
    for (int i = 1; i < beats; ++i) appears.push_back(appears.back() + gaps[i % 7]);
    return MakeSong(appears, id);
}

int PerfectScore(int landings) {
    int score = 0;
    for (int c = 1; c <= landings; ++c) score += 100 + 20 * (c - 1);
    return score;
}

class RunTest : public LevelTest {
protected:
    void Play(const Song& song, HardSong hard, Autoplay::Options options, uint32_t seed = 3) {
        Build(song, hard, seed);
        bot = std::make_unique<Autoplay>(options);
        GameController::runStatsChanged.Subscribe([this](const RunStats& s) { last = s; });
    }
    bool RunToTheEnd(int maxFrames = 60 * 120) {
        return driver.StepUntil([this] { return rig.game->runOver; }, maxFrames);
    }
    std::unique_ptr<Autoplay> bot;
    RunStats last;
};

}  // namespace

TEST_F(RunTest, AutoplayParsesItsModes) {
    struct Case {
        const char* text;
        bool valid;
        Autoplay::Mode mode;
        int missAfter;
    };
    for (Case c : {Case{"perfect", true, Autoplay::Mode::Perfect, 0}, Case{"good", true, Autoplay::Mode::Good, 0},
                   Case{"miss:12", true, Autoplay::Mode::Miss, 12}, Case{"miss:", false, {}, 0},
                   Case{"miss:x", false, {}, 0}, Case{"great", false, {}, 0}}) {
        auto options = Autoplay::Parse(c.text);
        ASSERT_EQ(options.has_value(), c.valid) << c.text;
        if (!options) continue;
        EXPECT_EQ(options->mode, c.mode);
        EXPECT_EQ(options->missAfter, c.missAfter);
    }
}

TEST_F(RunTest, PerfectBotThroughAWholeSong) {
    struct Case {
        HardSong hard;
        uint32_t seed;
    };
    for (Case c : {Case{HardSong::Easy, 1}, Case{HardSong::Hard, 5}, Case{HardSong::VeryHard, 9}}) {
        Clean();
        SetUp();
        const Song song = ShortSong(60);
        Play(song, HardSong(c.hard), {Autoplay::Mode::Perfect});
        ASSERT_TRUE(RunToTheEnd()) << static_cast<int>(c.hard);
        const int landings = static_cast<int>(song.nodes.size()) - 1;
        EXPECT_EQ(rig.ball->landings, landings);
        EXPECT_EQ(rig.game->perfectCount, landings);
        EXPECT_EQ(GameController::score, PerfectScore(landings));
        EXPECT_EQ(rig.game->stars, 3);
        EXPECT_EQ(rig.game->progressPercent, 100);
        EXPECT_EQ(rig.game->deathCount, 0);
        EXPECT_EQ(rig.popups->resultsShown, 1) << "the finish sequence runs once";
        EXPECT_TRUE(rig.popups->lastWon);
        EXPECT_EQ(rig.game->finishedRunsCounted, 1);
        EXPECT_EQ(GameController::runCoins, landings / 10);
        EXPECT_TRUE(last.finished);
        EXPECT_EQ(last.score, GameController::score);
        EXPECT_EQ(last.landings, landings);
        EXPECT_EQ(bot->taps(), 1);
        driver.StepSeconds(2.0f);
        EXPECT_EQ(rig.popups->resultsShown, 1);
    }
}

TEST_F(RunTest, GoodBotScoresFiftyPerLanding) {
    const Song song = ShortSong(50);
    Play(song, HardSong::Hard, {Autoplay::Mode::Good});
    ASSERT_TRUE(RunToTheEnd());
    const int landings = static_cast<int>(song.nodes.size()) - 1;
    EXPECT_EQ(rig.ball->landings, landings);
    EXPECT_EQ(rig.game->perfectCount, 0);
    EXPECT_EQ(GameController::score, 50 * landings);
    EXPECT_EQ(rig.game->deathCount, 0);
    EXPECT_EQ(rig.game->stars, 3);
}

TEST_F(RunTest, MissEndsTheBallWithProgressFromTheClock) {
    const Song song = ShortSong(60);
    Engine::LogCapture log;
    Play(song, HardSong::Easy, {Autoplay::Mode::Miss, 20});
    ASSERT_TRUE(RunToTheEnd());
    EXPECT_EQ(rig.ball->landings, 20);
    EXPECT_EQ(rig.game->deathCount, 1);
    EXPECT_TRUE(log.Contains("Dead"));
    const float length = rig.map->songLength;
    const int percent = static_cast<int>(std::trunc(rig.game->songTime / length * 100.0));
    EXPECT_EQ(rig.game->progressPercent, percent);
    EXPECT_GT(percent, 20);
    EXPECT_LT(percent, 60);
    EXPECT_EQ(rig.game->stars, percent >= 34 ? 1 : 0);
    EXPECT_EQ(last.deaths, 1);
    EXPECT_TRUE(last.finished);
    EXPECT_EQ(GameController::score, PerfectScore(20));
}

TEST_F(RunTest, ContinueRevivesAndTheSecondEndShowsTheResults) {
    const Song song = ShortSong(60);
    Play(song, HardSong::Easy, {Autoplay::Mode::Miss, 10});
    rig.popups->continueAnswer = DefaultEndRunPopups::Answer::Watch;
    ASSERT_TRUE(RunToTheEnd());
    EXPECT_EQ(rig.game->deathCount, 2);
    EXPECT_EQ(bot->taps(), 2) << "the bot tapped again after the revive";
    EXPECT_EQ(rig.popups->resultsShown, 1);
}

TEST_F(RunTest, EndlessLoopsSpeedUpAndStayAtTwo) {
    PlayerStore::SetStars(7, 3);
    const Song song = ShortSong(12);
    Play(song, HardSong::Easy, {Autoplay::Mode::Perfect});
    ASSERT_TRUE(rig.game->endlessMode);
    std::vector<float> speeds;
    int loops = 0;
    GameController::runStatsChanged.Subscribe([&](const RunStats& s) {
        if (s.loopsCompleted != loops) {
            loops = s.loopsCompleted;
            speeds.push_back(s.speedFactor);
        }
    });
    ASSERT_TRUE(driver.StepUntil([&] { return loops >= 7 || rig.game->isDead; }, 60 * 120));
    EXPECT_FALSE(rig.game->isDead);
    EXPECT_FALSE(rig.game->isFinishing) << "endless mode never finishes";
    const std::vector<float> expected = {1.2f, 1.4f, 1.6f, 1.8f, 2.0f, 2.0f, 2.0f};
    ASSERT_EQ(speeds.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(speeds[i], expected[i], 1e-5f) << i;
    EXPECT_EQ(rig.popups->resultsShown, 0);
    EXPECT_EQ(rig.music->currentSource, &rig.music->musicSourceB) << "seven switches: the music crossfaded each loop";
}

// Leaving the app and the phone's Back key pause the same way.
struct PauseCase {
    const char* name;
    void (*pause)(Engine::HeadlessDriver&);
};
void PrintTo(const PauseCase& c, std::ostream* os) { *os << c.name; }

class PauseTest : public RunTest, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(PauseTest, PausesAndTheNextTapResumesFromTheSamePlace) {
    const Song song = ShortSong(40);
    Play(song, HardSong::Easy, {Autoplay::Mode::Perfect});
    ASSERT_TRUE(driver.StepUntil([&] { return rig.ball->landings >= 8; }, 60 * 30));
    GetParam().pause(driver);
    EXPECT_FALSE(rig.game->isPlaying);
    EXPECT_TRUE(rig.game->pausedByFocusLoss);
    EXPECT_TRUE(rig.tapToStart->gameObject().activeSelf());
    const float clock = rig.game->songTime;
    const Engine::Vector3 at = rig.ball->transform().position();

    bot.reset();  // nobody taps for a while
    driver.StepSeconds(2.0f);
    Engine::World::SendApplicationFocus(true);
    driver.Step(10);
    EXPECT_FLOAT_EQ(rig.game->songTime, clock);
    EXPECT_EQ(rig.ball->transform().position(), at);
    EXPECT_TRUE(rig.tapToStart->gameObject().activeSelf()) << "regaining focus does not resume";

    bot = std::make_unique<Autoplay>(Autoplay::Options{});
    ASSERT_TRUE(driver.StepUntil([&] { return rig.game->isPlaying; }, 10));
    EXPECT_FALSE(rig.game->pausedByFocusLoss) << "the music resumed instead of restarting";
    EXPECT_NEAR(rig.game->songTime, clock, 2 * kDt);
    ASSERT_TRUE(RunToTheEnd());
    EXPECT_EQ(rig.game->deathCount, 0);
    EXPECT_EQ(GameController::score, PerfectScore(static_cast<int>(song.nodes.size()) - 1));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, PauseTest,
    ::testing::Values(PauseCase{"FocusLoss", [](Engine::HeadlessDriver&) { Engine::World::SendApplicationFocus(false); }},
                      PauseCase{"BackKey",
                                [](Engine::HeadlessDriver& d) {
                                    d.PressKey(Engine::KeyCode::Escape);
                                    d.Step();
                                }}),
    [](const auto& way) { return std::string(way.param.name); });
