// Play at other frame rates and on a real-time audio device. At 90 and 120 frames a second a run
// lands every beat with the same score and landing offsets as at 60. On SDL's real-time dummy
// device (the suite's SDL_AUDIODRIVER=dummy: a thread that asks for a buffer, then sleeps) the
// picture follows the device's smoothed clock, so a late or bunched callback never moves it.
#include <gtest/gtest.h>

#include <string>

#include "e2e/GameRun.h"

namespace E2e {
namespace {

TEST(FrameRateTest, NinetyAndHundredTwentyHertzLandEveryBeatAsSixtyDoes) {
    const Song song = EvenSong(3, 24, 0.5f);
    const int landings = static_cast<int>(song.beats.size()) - 1;
    nlohmann::json at60;
    for (const char* dt : {"1/60", "1/90", "1/120"}) {
        GameRun run;
        run.WriteSong(song);
        const Result r = run.Play({"--no-render", "--fixed-dt", dt, "--autoplay", "perfect", "--max-seconds", "20"});
        ASSERT_EQ(r.exitCode, 0) << dt << r.log;
        ASSERT_EQ(r.report["runs"].size(), 1u) << dt;
        const nlohmann::json& s = r.report["runs"][0];
        EXPECT_EQ(s["landings"], landings) << dt;
        EXPECT_EQ(s["perfects"], landings) << dt;
        EXPECT_EQ(s["finished"], true) << dt;
        if (at60.is_null()) {
            at60 = s;
            continue;
        }
        EXPECT_EQ(s["score"], at60["score"]) << dt;
        EXPECT_EQ(s["stars"], at60["stars"]) << dt;
        EXPECT_EQ(s["landingOffsetMs"]["samples"], at60["landingOffsetMs"]["samples"]) << dt;
        EXPECT_NEAR(s["landingOffsetMs"]["p50"].get<double>(), at60["landingOffsetMs"]["p50"].get<double>(), 1.0) << dt;
        EXPECT_NEAR(s["landingOffsetMs"]["p99"].get<double>(), at60["landingOffsetMs"]["p99"].get<double>(), 1.0) << dt;
    }
}

TEST(FrameRateTest, OnTheRealTimeDummyDeviceThePictureHoldsToTheMusicThroughASixtySecondSong) {
    GameRun run;
    const Song song = EvenSong(3, 119, 0.5f);  // beats to 59.5 s
    run.WriteSong(song);
    const Result r = run.Play({"--no-render", "--realtime", "--autoplay", "perfect", "--max-seconds", "75"});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    ASSERT_NE(r.log.find("[Audio] Device opened"), std::string::npos) << "no real-time device: " << r.log;
    ASSERT_EQ(r.report["runs"].size(), 1u) << r.report.dump(2);
    const nlohmann::json& s = r.report["runs"][0];
    EXPECT_EQ(s["finished"], true);
    const nlohmann::json& drift = r.report["stats"]["avDriftMs"];
    EXPECT_GT(drift["samples"].get<int>(), 60 * 30);
    // Frame after frame the picture holds to the music within a few milliseconds. A single frame
    // may still be off by more on a loaded machine (a test suite beside it stalls the game
    // thread); the bench measures the maximum where nothing else runs.
    EXPECT_LE(drift["p99"].get<double>(), 5.0) << drift.dump();
    EXPECT_LE(drift["max"].get<double>(), 50.0) << drift.dump();
    // The picture trails the music by the one buffer of latency the game accounts for.
    const double accounted = r.report["stats"]["audioDevice"]["accountedLatencyMs"].get<double>();
    EXPECT_GT(accounted, 0.0);
    EXPECT_NEAR(s["landingOffsetMs"]["p50"].get<double>(), accounted, 2.0) << s["landingOffsetMs"].dump();
}

}  // namespace
}  // namespace E2e
