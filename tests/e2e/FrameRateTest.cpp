// Play at other frame rates: at 90 and 120 frames a second a run lands every beat with the same
// score and landing offsets as at 60. (The real-time device's run is in RealtimeDeviceTest.cpp.)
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

}  // namespace
}  // namespace E2e
