// The play clock against real music on the virtual audio device: the track follows the audio
// position of the playing source through continues, lost focus and endless loops.
#include <algorithm>
#include <cmath>

#include "LevelFixture.h"
#include "common/WavFile.h"
#include "level/Autoplay.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"

using namespace Tonvale;
using namespace LevelTesting;
using Tonvale::BeatAudio::Data::HardSong;

namespace {

class MusicSyncTest : public LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        Engine::Audio::Init(Engine::AudioMode::Virtual);
        audioHook_ = Engine::World::AddHook(Engine::FramePhase::BeforeUpdate, [] {
            Engine::Audio::AdvanceVirtual(Engine::Time::unscaledDeltaTime());
            Engine::Audio::Update();
        });
    }
    void TearDown() override {
        bot.reset();
        Engine::World::RemoveHook(audioHook_);
        LevelTest::TearDown();
        Engine::Audio::Shutdown();
    }
    // Builds the level on the song with a quiet tone `seconds` long on both music sources.
    void Play(const Song& song, float seconds, Autoplay::Options options) {
        Build(song, HardSong::Easy, 3);
        const auto path = folder_ / "song.wav";
        const auto frames = static_cast<size_t>(seconds * TestCommon::kWavRate);
        std::vector<float> samples(frames * 2);
        for (size_t i = 0; i < frames; ++i)
            samples[2 * i] = samples[2 * i + 1] = 0.1f * std::sin(static_cast<float>(i) * 0.05f);
        TestCommon::WriteStereoWav(path, samples);
        clip = Engine::AudioClip::Load(path.string());
        ASSERT_NE(clip, nullptr);
        rig.music->musicSourceA.SetClip(clip);
        rig.music->musicSourceB.SetClip(clip);
        rig.music->Pause();
        bot = std::make_unique<Autoplay>(options);
        Listen(GameController::avDriftSampled, [this](float ms) {
            maxDriftMs = std::max(maxDriftMs, ms);
            ++driftSamples;
        });
    }
    // The music's position as song time: the loop's start plus the source's position.
    double MusicSongTime() const {
        return rig.game->songTime - rig.game->MusicTimeAt(rig.game->songTime) + rig.music->currentSource->Time();
    }

    std::unique_ptr<Autoplay> bot;
    std::shared_ptr<Engine::AudioClip> clip;
    float maxDriftMs = 0;
    int driftSamples = 0;
    int audioHook_ = 0;
};

}  // namespace

TEST_F(MusicSyncTest, AContinueRestartsTheMusicAndTheClockFromTheRevivedTile) {
    const Song song = ShortSong(40);
    Autoplay::Options options{Autoplay::Mode::Miss, 10};
    options.settleFrames = 120;  // two seconds between "Continue" and the next tap
    Play(song, 25, options);
    rig.popups->continueAnswer = DefaultEndRunPopups::Answer::Watch;

    // The answer is "watch": the ball is revived in the frame its end comes.
    ASSERT_TRUE(driver.StepUntil([&] { return rig.game->deathCount == 1; }, 60 * 30));
    driver.Step(60);
    ASSERT_FALSE(rig.game->isPlaying) << "waiting for the tap";
    Jumpable* revived = rig.ball->CurrentTile();
    ASSERT_NE(revived, nullptr);
    EXPECT_FALSE(rig.music->currentSource->IsPlaying()) << "the music stopped with the ball";
    EXPECT_NEAR(rig.music->currentSource->Time(), revived->node.Appear, 1e-3);
    EXPECT_FLOAT_EQ(rig.game->songTime, revived->node.Appear);

    ASSERT_TRUE(driver.StepUntil([&] { return rig.game->isPlaying; }, 60 * 5));
    driver.Step(30);
    ASSERT_TRUE(rig.music->currentSource->IsPlaying());
    EXPECT_NEAR(rig.music->currentSource->Time(), rig.game->songTime, 0.002);
    EXPECT_NEAR(rig.music->currentSource->Time(), revived->node.Appear + 30 * kDt, 0.002)
        << "both went on from the revived tile";

    ASSERT_TRUE(driver.StepUntil([&] { return rig.game->runOver; }, 60 * 60));
    EXPECT_EQ(rig.game->deathCount, 2);
    EXPECT_GT(driftSamples, 600);
    EXPECT_LE(maxDriftMs, 2.0f);
}

TEST_F(MusicSyncTest, EndlessLoopsAndALostFocusKeepTheTrackOnTheMusic) {
    PlayerStore::SetStars(7, 3);
    const Song song = ShortSong(12);  // one loop is 6.2 song seconds; the tone runs a second longer
    Play(song, 7.2f, {Autoplay::Mode::Perfect});
    ASSERT_TRUE(rig.game->endlessMode);
    ASSERT_TRUE(driver.StepUntil([&] { return rig.game->loopsCompleted >= 3; }, 60 * 60));
    EXPECT_NEAR(MusicSongTime(), rig.game->songTime, 0.002);

    Engine::World::SendApplicationFocus(false);
    const Autoplay::Options perfect{};
    bot.reset();
    driver.StepSeconds(1.5f);
    EXPECT_FALSE(rig.music->musicSourceA.IsPlaying());
    EXPECT_FALSE(rig.music->musicSourceB.IsPlaying());
    Engine::World::SendApplicationFocus(true);
    bot = std::make_unique<Autoplay>(perfect);

    ASSERT_TRUE(driver.StepUntil([&] { return rig.game->loopsCompleted >= 8 || rig.game->isDead; }, 60 * 60));
    EXPECT_FALSE(rig.game->isDead);
    EXPECT_NEAR(MusicSongTime(), rig.game->songTime, 0.002);
    EXPECT_GT(driftSamples, 1000);
    EXPECT_LE(maxDriftMs, 2.0f);
}

namespace {

struct OffsetCase {
    const char* name;
    int storedMs;  // < 0: nothing stored
    double trailSeconds;
};
void PrintTo(const OffsetCase& c, std::ostream* os) { *os << c.name; }

class ReportedLatencyTest : public MusicSyncTest, public ::testing::WithParamInterface<OffsetCase> {};

}  // namespace

// The output latency the platform reports (a browser learns it only once its audio runs, in the
// tap that starts the run) is the default offset: the picture trails the music by it. A stored
// offset still wins.
TEST_P(ReportedLatencyTest, ThePictureTrailsTheMusicByTheDefaultOrStoredOffset) {
    if (GetParam().storedMs >= 0) PlayerStore::SetAudioOffsetMs(GetParam().storedMs);
    Play(ShortSong(20), 12, {Autoplay::Mode::Perfect});
    Engine::Audio::SetReportedOutputLatency(0.045);  // after the level is built, before the tap
    ASSERT_TRUE(driver.StepUntil([&] { return rig.game->isPlaying; }, 60 * 5));
    driver.StepSeconds(3);
    ASSERT_TRUE(rig.music->currentSource->IsPlaying());
    EXPECT_NEAR(rig.game->audioOffset, GetParam().trailSeconds, 1e-4);
    EXPECT_NEAR(rig.music->currentSource->Time() - rig.game->songTime, GetParam().trailSeconds, 0.002);
    ASSERT_TRUE(driver.StepUntil([&] { return rig.game->runOver || rig.game->isDead; }, 60 * 30));
    EXPECT_FALSE(rig.game->isDead) << "the bot lands every tile on the shifted picture";
    EXPECT_GT(rig.game->landingCount, 10);
    EXPECT_EQ(rig.game->perfectCount, rig.game->landingCount);
}

INSTANTIATE_TEST_SUITE_P(Offsets, ReportedLatencyTest,
                         ::testing::Values(OffsetCase{"Reported", -1, 0.045}, OffsetCase{"Stored", 10, 0.010}),
                         [](const auto& c) { return std::string(c.param.name); });
