// On SDL's real-time dummy device (the suite's SDL_AUDIODRIVER=dummy: a thread that asks for a
// buffer, then sleeps) the picture follows the device's smoothed clock, so a late or bunched
// callback never moves it. Real time: its executable runs with nothing else of the suite beside it.
#include <gtest/gtest.h>

#include <string>

#include "e2e/GameRun.h"

namespace E2e {
namespace {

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
    ::testing::Test::RecordProperty("avDriftMs", drift.dump());  // in --gtest_output=xml
    // Frame after frame the picture holds to the music: no frame is off by more than 5 ms.
    EXPECT_LE(drift["p99"].get<double>(), 2.0) << drift.dump();
    EXPECT_LE(drift["max"].get<double>(), 5.0) << drift.dump();
    // The picture trails the music by the one buffer of latency the game accounts for.
    const double accounted = r.report["stats"]["audioDevice"]["accountedLatencyMs"].get<double>();
    EXPECT_GT(accounted, 0.0);
    EXPECT_NEAR(s["landingOffsetMs"]["p50"].get<double>(), accounted, 2.0) << s["landingOffsetMs"].dump();
}

}  // namespace
}  // namespace E2e
