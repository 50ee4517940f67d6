/*
 * Checks how landings, the song clock and the end of a ball turn into score, percent, stars, coins
 * and the gem counter. No song is played: the tests raise landing events or write values such as
 * songTime into the game, call EndBall or CompleteLoop, and read what comes out. What EndBall does
 * depends on the continue: if it is accepted, the first call revives the ball and the second
 * closes the run; if declined, the first call closes it.
 */
#include "LevelFixture.h"
#include "platform/storage/PlayerPrefs.h"

using namespace Tonvale;
using namespace LevelTesting;

namespace {

class ScoreTest : public LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        // With this length the clock in seconds is also the percent, which keeps the cases below
        // easy to read.
        Build(EvenSong(101, 1.0f));  // L = 100
    }
};

}  // namespace

TEST_F(ScoreTest, LandingsScoreWithTheCombo) {
    struct Case {
        std::vector<bool> perfect;
        int score;
    };
    // A good landing adds a flat 50 and sends the combo back to its start, so the first case is
    // 100 + 120 + 50 + 100 = 370.
    const std::vector<Case> cases = {
        {{true, true, false, true}, 370},
        {{false}, 50},
        {{true, true, true}, 100 + 120 + 140},
        {{false, false, true, true}, 50 + 50 + 100 + 120},
    };
    for (const Case& c : cases) {
        const int before = rig.game->Score();
        // The cases share one level: the combo is reset by hand, and the score, which keeps
        // growing, is compared as a difference.
        rig.score->combo = 1;
        for (bool p : c.perfect) LandingEvents::RaiseLanded(p);
        EXPECT_EQ(rig.game->Score() - before, c.score);
    }
}

TEST_F(ScoreTest, ProgressAndStarsWhenTheBallEnds) {
    struct Case {
        float songTime;
        int percent, stars;
    };
    // The cases sit on the edges: stars start at 34, 67 and 100 percent, 66.9 is cut to 66 and so
    // misses the second star, and a clock beyond the song's length is held at 100.
    for (Case c : {Case{66.9f, 66, 1}, Case{67.0f, 67, 2}, Case{33.0f, 33, 0}, Case{34.0f, 34, 1}, Case{0, 0, 0},
                   Case{150.0f, 100, 3}}) {
        // Makes every case the first end of a ball, as the count would otherwise carry over from
        // the case before.
        rig.game->deathCount = 0;
        rig.game->songTime = c.songTime;
        rig.game->EndBall();
        EXPECT_EQ(rig.game->progressPercent, c.percent) << c.songTime;
        EXPECT_EQ(rig.game->stars, c.stars) << c.songTime;
    }
}

TEST_F(ScoreTest, AfterAnEndlessLoopAnyEndIsFullMarks) {
    rig.game->loopsCompleted = 1;
    // By the clock alone this would be 3 percent and no star; the completed loop overrides it.
    rig.game->songTime = 3;
    rig.game->EndBall();
    EXPECT_EQ(rig.game->progressPercent, 100);
    EXPECT_EQ(rig.game->stars, 3);
}

TEST_F(ScoreTest, EachLoopSpeedsUpUntilTwo) {
    std::vector<float> speeds;
    for (int i = 0; i < 6; ++i) {
        rig.game->CompleteLoop();
        speeds.push_back(rig.game->speedFactor);
    }
    const std::vector<float> expected = {1.2f, 1.4f, 1.6f, 1.8f, 2.0f, 2.0f};
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(speeds[i], expected[i], 1e-5f);
    EXPECT_EQ(rig.game->loopsCompleted, 6);
}

TEST_F(ScoreTest, FirstEndOffersTheContinueSecondOpensTheResults) {
    rig.popups->continueAnswer = DefaultEndRunPopups::Answer::Watch;
    rig.game->EndBall();
    EXPECT_EQ(rig.popups->resultsShown, 0) << "a continue was offered and taken";
    EXPECT_TRUE(rig.tapToStart->gameObject().activeSelf()) << "waiting for the tap";
    // A revived run is not over yet, so it is counted only at the second end.
    EXPECT_EQ(rig.game->finishedRunsCounted, 0);
    rig.game->EndBall();
    EXPECT_EQ(rig.popups->resultsShown, 1);
    EXPECT_EQ(rig.game->deathCount, 2);
    EXPECT_EQ(rig.game->finishedRunsCounted, 1);
    EXPECT_TRUE(rig.game->Stats().finished);
}

TEST_F(ScoreTest, DecliningTheContinueCountsTheRunAndShowsTheResults) {
    rig.game->EndBall();
    EXPECT_EQ(rig.popups->resultsShown, 1);
    EXPECT_EQ(rig.game->finishedRunsCounted, 1);
    // The counter reads as 1 when nothing is stored, so the first finished run leaves 2.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(GameController::COUNT_GAME_TO_GEN_GEM, 1), 2);
}

TEST_F(ScoreTest, GemCounterAcrossRuns) {
    Clean();
    // Stored before Build, which decides on the gems: a count of 3 places one.
    Engine::PlayerPrefs::SetInt(GameController::COUNT_GAME_TO_GEN_GEM, 3);
    Build(EvenSong(20, 1.0f));
    EXPECT_EQ(rig.game->gemsToPlace, 1);
    rig.game->EndBall();  // declined: the run is over
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(GameController::COUNT_GAME_TO_GEN_GEM, 1), 4);
    Clean();
    Build(EvenSong(20, 1.0f));
    EXPECT_EQ(rig.game->gemsToPlace, 0);
}

TEST_F(ScoreTest, CoinRuleOneCoinPerTenPerfects) {
    for (int i = 0; i < 25; ++i) LandingEvents::RaiseLanded(true);
    // The good landing counts as a landing but neither adds to nor removes from the coins: 25
    // perfects still give 25 / 10 = 2.
    LandingEvents::RaiseLanded(false);
    EXPECT_EQ(rig.game->RunCoins(), 2);
    EXPECT_EQ(rig.game->Stats().perfects, 25);
    EXPECT_EQ(rig.game->Stats().landings, 26);
}

// The results credit no coins to a run without a star; the run's stats say what they credit.
TEST_F(ScoreTest, FinishedRunReportsTheCoinsTheResultsCredit) {
    struct Case {
        float songTime;
        int stars, reportedCoins;
    };
    // All three runs earn 2 coins from 20 perfects. Only the first, ended at 20 percent without a
    // star, reports 0.
    for (Case c : {Case{20.0f, 0, 0}, Case{40.0f, 1, 2}, Case{150.0f, 3, 2}}) {
        Clean();
        SetUp();
        RunStats last;
        const Engine::EventToken token = GameController::runStatsChanged.Subscribe(
            [&last](const RunStats& s) { last = s; });
        for (int i = 0; i < 20; ++i) LandingEvents::RaiseLanded(true);
        EXPECT_EQ(last.runCoins, 2) << "a run in play shows what it has earned so far";
        rig.game->songTime = c.songTime;
        rig.game->EndBall();  // the continue is declined: the results open
        ASSERT_TRUE(last.finished);
        EXPECT_EQ(last.stars, c.stars) << c.songTime;
        EXPECT_EQ(last.runCoins, c.reportedCoins) << c.songTime;
        GameController::runStatsChanged.Unsubscribe(token);  // `last` goes with this iteration
    }
}
