// Whole runs played by the bot finger, headless with a fixed frame time.
#include <any>
#include <cmath>

#include "LevelFixture.h"
#include "level/Autoplay.h"
#include "platform/core/Log.h"
#include "platform/render/ParticleSystem.h"

using namespace Tonvale;
using namespace LevelTesting;
using Tonvale::BeatAudio::Data::HardSong;

namespace {

// The nth perfect landing in a row adds 100 + 20 * (n - 1), so three give 100 + 120 + 140 = 360.
// The sum fits only a run whose perfect landings are never broken by a good one; with no landings
// it is 0.
int PerfectScore(int landings) {
    int score = 0;
    for (int c = 1; c <= landings; ++c) score += 100 + 20 * (c - 1);
    return score;
}

class RunTest : public LevelTest {
protected:
    // Builds the level first, then the bot, and then listens to the run's stats, so `last` holds
    // the latest ones sent after that. Anything the level reads while it is built, such as stored
    // stars, must be set before this call.
    void Play(const Song& song, HardSong hard, Autoplay::Options options, uint32_t seed = 3) {
        Build(song, hard, seed);
        bot = std::make_unique<Autoplay>(options);
        Listen(GameController::runStatsChanged, [this](const RunStats& s) { last = s; });
    }
    // The limit of 7200 frames keeps a run that never ends from hanging the tests. False means the
    // run was still going when the frames ran out, so callers assert on the result before they
    // read any totals.
    bool RunToTheEnd(int maxFrames = 60 * 120) {
        return driver.StepUntil([this] { return rig.game->runOver; }, maxFrames);
    }
    // Held by pointer so that a test can take the finger away in the middle of a run with reset()
    // and put a new one in later.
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
    // The refused texts carry an empty mode and 0 only to fill the struct; the loop skips to the
    // next case before those are compared. "miss:" needs a number after the colon, and an unknown
    // word is refused instead of falling back to a mode.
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
        // The test framework sets the fixture up once per test, not once per case. Each case
        // clears that level and sets up again, because the counts below (results shown, taps,
        // finished runs) are all expected to start from zero.
        Clean();
        SetUp();
        const Song song = ShortSong(60);
        Play(song, HardSong(c.hard), {Autoplay::Mode::Perfect});
        ASSERT_TRUE(RunToTheEnd()) << static_cast<int>(c.hard);
        // The ball starts on the first tile, which does not count as a landing. A song of 60 nodes
        // therefore gives 59 landings.
        const int landings = static_cast<int>(song.nodes.size()) - 1;
        EXPECT_EQ(rig.ball->landings, landings);
        EXPECT_EQ(rig.game->perfectCount, landings);
        EXPECT_EQ(rig.game->Score(), PerfectScore(landings));
        EXPECT_EQ(rig.game->stars, 3);
        EXPECT_EQ(rig.game->progressPercent, 100);
        EXPECT_EQ(rig.game->deathCount, 0);
        EXPECT_EQ(rig.popups->resultsShown, 1) << "the finish sequence runs once";
        EXPECT_TRUE(rig.popups->lastWon);
        EXPECT_EQ(rig.game->finishedRunsCounted, 1);
        // Integer division drops the rest: 59 perfect landings earn 5 coins.
        EXPECT_EQ(rig.game->RunCoins(), landings / 10);
        EXPECT_TRUE(last.finished);
        EXPECT_EQ(last.score, rig.game->Score());
        EXPECT_EQ(last.landings, landings);
        // The single tap is the one that starts the run; the steering that follows does not add to
        // the count.
        EXPECT_EQ(bot->taps(), 1);
        // Plays on past the end, so that a finish sequence firing a second time would show up as a
        // second results popup.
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
    // Good landings do not build a combo: 49 of them give 49 * 50 = 2450, with no growth from one
    // to the next.
    EXPECT_EQ(rig.game->Score(), 50 * landings);
    EXPECT_EQ(rig.game->deathCount, 0);
    EXPECT_EQ(rig.game->stars, 3);
}

TEST_F(RunTest, MissEndsTheBallWithProgressFromTheClock) {
    const Song song = ShortSong(60);
    // The capture has to exist before the ball dies, or the line it looks for would already be
    // gone.
    Engine::LogCapture log;
    Play(song, HardSong::Easy, {Autoplay::Mode::Miss, 20});
    ASSERT_TRUE(RunToTheEnd());
    EXPECT_EQ(rig.ball->landings, 20);
    EXPECT_EQ(rig.game->deathCount, 1);
    EXPECT_TRUE(log.Contains("Dead"));
    const float length = rig.map->songLength;
    // Progress is cut, not rounded: 34.9 percent of the song counts as 34. It follows the clock at
    // the moment of death and not the share of tiles landed.
    const int percent = static_cast<int>(std::trunc(rig.game->songTime / length * 100.0));
    EXPECT_EQ(rig.game->progressPercent, percent);
    // These bounds make sure the ball died somewhere in the middle, so the comparison above is not
    // met by a trivial 0 or 100.
    EXPECT_GT(percent, 20);
    EXPECT_LT(percent, 60);
    // Below 60 percent only none or one star is possible, since the second star starts at 67.
    EXPECT_EQ(rig.game->stars, percent >= 34 ? 1 : 0);
    EXPECT_EQ(last.deaths, 1);
    EXPECT_TRUE(last.finished);
    // The miss takes nothing away: the 20 perfect landings before it keep their 2000 + 3800 = 5800
    // points.
    EXPECT_EQ(rig.game->Score(), PerfectScore(20));
}

TEST_F(RunTest, ContinueRevivesAndTheSecondEndShowsTheResults) {
    const Song song = ShortSong(60);
    Play(song, HardSong::Easy, {Autoplay::Mode::Miss, 10});
    // With the continue accepted, the first death revives the ball and leaves runOver false.
    // RunToTheEnd therefore returns only after the second death, and the totals below cover both
    // lives.
    rig.popups->continueAnswer = DefaultEndRunPopups::Answer::Watch;
    ASSERT_TRUE(RunToTheEnd());
    EXPECT_EQ(rig.game->deathCount, 2);
    EXPECT_EQ(bot->taps(), 2) << "the bot tapped again after the revive";
    EXPECT_EQ(rig.popups->resultsShown, 1);
    EXPECT_EQ(rig.ball->landings, 20) << "miss:10 lands ten tiles in each ball life";
}

TEST_F(RunTest, EndlessLoopsSpeedUpAndStayAtTwo) {
    // The stars must be stored before Play, because the level has already chosen endless mode by
    // the time Play returns.
    PlayerStore::SetStars(7, 3);
    const Song song = ShortSong(12);
    Play(song, HardSong::Easy, {Autoplay::Mode::Perfect});
    ASSERT_TRUE(rig.game->endlessMode);
    std::vector<float> speeds;
    int loops = 0;
    Listen(GameController::runStatsChanged, [&](const RunStats& s) {
        // The stats are also sent for changes other than a finished loop, so a speed is noted only
        // when the loop count moves. That gives one entry per loop.
        if (s.loopsCompleted != loops) {
            loops = s.loopsCompleted;
            speeds.push_back(s.speedFactor);
        }
    });
    // Stopping on death as well lets the next line report a dead ball at once, instead of stepping
    // on until the frames run out.
    ASSERT_TRUE(driver.StepUntil([&] { return loops >= 7 || rig.game->isDead; }, 60 * 120));
    EXPECT_FALSE(rig.game->isDead);
    EXPECT_FALSE(rig.game->isFinishing) << "endless mode never finishes";
    // Each loop adds 0.2 to the speed, starting from 1. The fifth loop reaches 2.0, and the sixth
    // and seventh must leave it there.
    const std::vector<float> expected = {1.2f, 1.4f, 1.6f, 1.8f, 2.0f, 2.0f, 2.0f};
    ASSERT_EQ(speeds.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(speeds[i], expected[i], 1e-5f) << i;
    EXPECT_EQ(rig.popups->resultsShown, 0);
    // Two sources take turns, so only an odd number of switches ends on the one that was not
    // playing at the start.
    EXPECT_EQ(rig.music->currentSource, &rig.music->musicSourceB) << "seven switches: the music crossfaded each loop";
}

// Answers the effect messages like the look's particle player, remembering the alpha.
class SmokeProbe final : public Engine::Behaviour {
public:
    // Handed out until the first SetStartAlpha replaces it.
    float alpha = 0.18f;
    std::vector<float> set;
    void Awake() override {
        ListenMessage("GetStartAlpha", [this](const std::any& v) {
            // The message carries a pointer to the caller's float, to be filled in. any_cast on an
            // address gives a pointer to that held pointer, or null if the value has another type;
            // hence the two stars to write through it.
            if (float* const* out = std::any_cast<float*>(&v)) **out = alpha;
        });
        ListenMessage("SetStartAlpha", [this](const std::any& v) {
            // The new value becomes the current alpha and is also appended, so a later
            // GetStartAlpha answers with the last value set.
            if (const float* a = std::any_cast<float>(&v)) set.push_back(alpha = *a);
        });
    }
};

TEST_F(RunTest, FortyEndlessLoopsCarryEveryBeatAndReachTheResults) {
    PlayerStore::SetStars(7, 3);
    constexpr int kBeats = 12, kLoops = 40;
    const Song song = ShortSong(kBeats);
    // A loop has 11 landings, because its first beat is not landed on. The bot misses after 40 *
    // 11 = 440, that is, once the fortieth loop is complete.
    Play(song, HardSong::Hard, {Autoplay::Mode::Miss, kLoops * (kBeats - 1)});
    ASSERT_TRUE(rig.game->endlessMode);
    Engine::GameObject* smoke = rig.ball->smokeEffect.Get();
    ASSERT_NE(smoke, nullptr);
    SmokeProbe& probe = smoke->AddComponent<SmokeProbe>();
    rig.ball->LoadBallModel(rig.ball->ballId);  // the ball reads its look again, now with the probe
    EXPECT_FLOAT_EQ(rig.ball->smokeAlpha, 0.18f);

    std::vector<int> landed;
    ASSERT_TRUE(driver.StepUntil(
        [&] {
            Jumpable* current = rig.ball->currentTile.Get();
            // The condition runs every frame and sees the same tile many times, so an Id is stored
            // only when it differs from the last one. The tile can be null, for instance before
            // the first landing.
            if (current && (landed.empty() || landed.back() != current->node.Id)) landed.push_back(current->node.Id);
            return rig.game->runOver;
        },
        60 * 300));
    EXPECT_EQ(rig.game->loopsCompleted, kLoops);
    EXPECT_EQ(rig.game->deathCount, 1) << "the bot steered off after the last loop";
    EXPECT_EQ(rig.popups->resultsShown, 1);
    // The run ends by a death, yet gets full marks, because at least one loop was completed.
    EXPECT_EQ(rig.game->stars, 3);
    EXPECT_EQ(rig.game->progressPercent, 100);
    // Every loop carries beats 1 … 11 of the song, in order, at Id + 12 per loop.
    std::vector<int> expected;
    // Loop 0 gives 1 to 11, loop 1 gives 13 to 23, and the last loop 469 to 479. Multiples of 12
    // are the first beats of loops and must not appear.
    for (int loop = 0; loop < kLoops; ++loop)
        for (int beat = 1; beat < kBeats; ++beat) expected.push_back(loop * kBeats + beat);
    EXPECT_EQ(landed, expected);
    EXPECT_EQ(rig.ball->landings, kLoops * (kBeats - 1));
    // The trail starts at the look's alpha and rises by 0.3 a loop, up to 1.
    ASSERT_GE(probe.set.size(), 4u);
    // 0.18 + 0.3 = 0.48, then 0.78; the third step would reach 1.08 and is held at 1.
    EXPECT_NEAR(probe.set[0], 0.48f, 1e-5f);
    EXPECT_NEAR(probe.set[1], 0.78f, 1e-5f);
    EXPECT_FLOAT_EQ(probe.set[2], 1.0f);
    EXPECT_FLOAT_EQ(probe.set.back(), 1.0f);
}

TEST_F(RunTest, SixteenBeatsASecondArePlayedToTheEnd) {
    // 320 beats at 0.0625 s each make 16 a second for about 20 seconds.
    const Song song = EvenSong(320, 0.0625f);
    Play(song, HardSong::Easy, {Autoplay::Mode::Perfect});
    // Read before the first frame, so that the same count after the run shows the pool never had
    // to grow.
    const size_t copies = rig.pool->Find(Pool::PlatformAlive)->ring.size();
    EXPECT_GE(copies, static_cast<size_t>(rig.map->TilesAliveAtOnce())) << "the pool is sized from the map";
    EXPECT_GT(copies, 48u);
    ASSERT_TRUE(RunToTheEnd());
    EXPECT_EQ(rig.ball->landings, 319);
    EXPECT_EQ(rig.game->deathCount, 0);
    EXPECT_EQ(rig.popups->resultsShown, 1);
    EXPECT_EQ(rig.pool->Find(Pool::PlatformAlive)->ring.size(), copies) << "no tile is created during play";
}

// Leaving the app and the phone's Back key pause the same way.
struct PauseCase {
    const char* name;
    // A plain function pointer, so the lambdas given for it cannot capture; they get the driver as
    // an argument instead.
    void (*pause)(Engine::HeadlessDriver&);
};
// The test framework finds this by argument-dependent lookup and prints the name in place of the
// struct's raw bytes.
void PrintTo(const PauseCase& c, std::ostream* os) { *os << c.name; }

// Counts its frames: a stand-in for a spinner of the level.
struct FrameCounter final : Engine::Behaviour {
    int frames = 0;
    void Update() override { ++frames; }
};

// RunTest already brings in the framework's Test base, so only the parameter interface is added;
// TestWithParam would bring that base in twice.
class PauseTest : public RunTest, public ::testing::WithParamInterface<PauseCase> {};

// Behind the overlay the level stands still (its particles held, the scene's spinners stopped), so
// the waiting screen is a still one, and it all moves on with the run.
TEST_P(PauseTest, PausesAndTheNextTapResumesFromTheSamePlace) {
    const Song song = ShortSong(40);
    Play(song, HardSong::Easy, {Autoplay::Mode::Perfect});
    Engine::GameObject& motes = Engine::GameObject::Create("Motes");
    auto& particles = motes.AddComponent<Engine::ParticleSystem>();
    particles.rateOverTime = 30;
    // Equal limits give every particle a life of exactly one second, so at 30 a second about 30
    // are alive once the system has run that long.
    particles.startLifetimeMin = particles.startLifetimeMax = 1.0f;
    auto& spinner = motes.AddComponent<FrameCounter>();
    // The renderer moves particles each frame; these tests run without one.
    const int simulate = Engine::World::AddHook(Engine::FramePhase::Render,
                                                [] { Engine::ParticleSystem::SimulateAll(); });
    driver.Step(10);
    // Names the behaviour to be held on a given object while the game waits for the tap. It is set
    // before the pause, since the pause is what uses it.
    rig.tapToStart->heldBehaviour = [](Engine::GameObject& o) -> Engine::Behaviour* {
        return o.GetComponent<FrameCounter>();
    };
    // Pausing after eight landings makes sure the clock and the ball's place differ from those of
    // a fresh start, so a restart could not pass for a resume.
    ASSERT_TRUE(driver.StepUntil([&] { return rig.ball->landings >= 8; }, 60 * 30));
    GetParam().pause(driver);
    EXPECT_FALSE(rig.game->isPlaying);
    // The flag is set for the Back key too, despite its name.
    EXPECT_TRUE(rig.game->pausedByFocusLoss);
    EXPECT_TRUE(rig.tapToStart->gameObject().activeSelf());
    const float clock = rig.game->songTime;
    const Engine::Vector3 at = rig.ball->transform().position();

    bot.reset();  // nobody taps for a while
    driver.Step();
    const int heldParticles = particles.particleCount(), heldFrames = spinner.frames;
    EXPECT_GT(heldParticles, 0);
    EXPECT_TRUE(particles.paused);
    driver.StepSeconds(2.0f);
    Engine::World::SendApplicationFocus(true);
    driver.Step(10);
    EXPECT_FLOAT_EQ(rig.game->songTime, clock);
    EXPECT_EQ(rig.ball->transform().position(), at);
    EXPECT_TRUE(rig.tapToStart->gameObject().activeSelf()) << "regaining focus does not resume";
    EXPECT_EQ(particles.particleCount(), heldParticles) << "a particle aged or was born while paused";
    EXPECT_EQ(spinner.frames, heldFrames);

    // Default options have to play perfectly: the final score expects one unbroken combo from
    // before the pause to the end.
    bot = std::make_unique<Autoplay>(Autoplay::Options{});
    ASSERT_TRUE(driver.StepUntil([&] { return rig.game->isPlaying; }, 10));
    EXPECT_FALSE(rig.game->pausedByFocusLoss) << "the music resumed instead of restarting";
    // The resume may come some frames after the new bot appears, but the clock may have moved at
    // most two frames from where it stopped.
    EXPECT_NEAR(rig.game->songTime, clock, 2 * kDt);
    EXPECT_FALSE(particles.paused);
    driver.Step(3);
    EXPECT_GT(spinner.frames, heldFrames);
    // The hook belongs to the world and not to this fixture, so it is taken out by its id once the
    // particles have been checked.
    Engine::World::RemoveHook(simulate);
    ASSERT_TRUE(RunToTheEnd());
    EXPECT_EQ(rig.game->deathCount, 0);
    EXPECT_EQ(rig.game->Score(), PerfectScore(static_cast<int>(song.nodes.size()) - 1));
}

INSTANTIATE_TEST_SUITE_P(Ways, PauseTest,
                         ::testing::Values(PauseCase{"FocusLoss",
                                                     [](Engine::HeadlessDriver&) {
                                                         Engine::World::SendApplicationFocus(false);
                                                     }},
                                           PauseCase{"BackKey",
                                                     [](Engine::HeadlessDriver& d) {
                                                         d.PressKey(Engine::KeyCode::Escape);
                                                         // The key press is only noticed when a frame runs,
                                                         // whereas the focus message above acts directly.
                                                         d.Step();
                                                     }}),
                         [](const auto& way) { return std::string(way.param.name); });
