// The stored audio offset in a whole headless run: the picture trails the music by it, so every
// landing is seen that long after its beat's position in the music.
#include <gtest/gtest.h>

#include "e2e/GameRun.h"

namespace E2e {
namespace {

TEST(AudioOffsetTest, LandingsComeTheStoredOffsetAfterTheirBeatsInTheMusic) {
    struct Case {
        const char* name;
        int storedMs;  // < 0: nothing stored (the virtual device reports no latency)
        double expectedMs;
    };
    for (const Case c : {Case{"none stored", -1, 0}, Case{"40 ms", 40, 40}}) {
        GameRun run;
        const Song song = EvenSong(3, 12, 0.5f);
        run.WriteSong(song);
        if (c.storedMs >= 0) run.SetPref("User_Audio_Offset", c.storedMs);
        const Result r = run.Play({"--no-render", "--autoplay", "perfect", "--max-seconds", "13"});
        ASSERT_EQ(r.exitCode, 0) << r.log;
        ASSERT_EQ(r.report["runs"].size(), 1u) << r.report.dump(2);
        const nlohmann::json& s = r.report["runs"][0];
        const int landings = static_cast<int>(song.beats.size()) - 1;
        EXPECT_EQ(s["landings"], landings) << c.name;  // the shifted picture still lands every tile
        EXPECT_EQ(s["perfects"], landings) << c.name;
        EXPECT_EQ(s["finished"], true) << c.name;
        const nlohmann::json& offset = s["landingOffsetMs"];
        EXPECT_EQ(offset["samples"], landings) << c.name;
        EXPECT_NEAR(offset["p50"].get<double>(), c.expectedMs, 2.0) << c.name;
        EXPECT_NEAR(offset["p99"].get<double>(), c.expectedMs, 2.0) << c.name;
    }
}

}  // namespace
}  // namespace E2e
