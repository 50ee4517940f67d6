// A screen standing still allocates nothing, frame after frame: the last frames of a run left on
// it, drawn for real, allocate 0. Garbage made every frame shows here at once, long before it would
// show in the size of the process.
#include <gtest/gtest.h>

#include "e2e/GameRun.h"

namespace E2e {
namespace {

struct Still {
    const char* name;
    bool inPlayScene;    // the song is played from its files; else the game starts as a player starts it
    const char* script;  // what is done before standing still
    const char* seconds;
    const char* autoplay = "";  // a bot plays the song first
};

TEST(IdleAllocationTest, TheLastHundredFramesOnAStillScreenAllocateNothing) {
    const Still cases[] = {
        // A returning player's music tab: the song list, the header's spinning disc, the filter bar.
        {"music tab", false, "", "30"},
        {"profile tab", false, "8 tap-ui Tab Bar/Tab Button[1]\n", "30"},
        {"shop tab", false, "8 tap-ui Tab Bar/Tab Button[2]\n", "30"},
        {"settings tab", false, "8 tap-ui Tab Bar/Tab Button[3]\n", "30"},
        // The daily reward page and the quests, their countdowns running.
        {"daily reward page", false, "8 tap-ui Tab Bar/Tab Button[1]\n+0.8 tap-ui Tab_Profile/Main Page/Daily Reward\n",
         "30"},
        {"daily quests", false, "8 tap-ui Main Menu/Daily Quests\n", "30"},
        // The play scene waiting for the first tap.
        {"tap to play", true, "", "15"},
        // Play paused by the Back key: the overlay waits for a tap to go on.
        {"paused", true, "2 tap 540 1400\n+0.3 key Back\n", "17"},
        // The results of a song played through, the coins landed.
        {"results", true, "", "40", "perfect"},
    };
    for (const Still& c : cases) {
        GameRun run;
        run.SetPrefText("IS_1st_PLAYGAME", "False");
        run.WriteSong(EvenSong(3, *c.autoplay ? 12 : 40, 0.5f));
        // Ten-frame steps: a long stand for little run time (the last 100 frames are its last 10 s).
        std::vector<std::string> args{"--headless", "--fixed-dt", "0.1", "--max-seconds", c.seconds};
        if (*c.autoplay) {
            args.push_back("--autoplay");
            args.push_back(c.autoplay);
        }
        if (*c.script) {
            args.push_back("--input-script");
            args.push_back(run.WriteFile("still.txt", c.script).string());
        }
        const Result r = c.inPlayScene ? run.Play(args) : run.Launch(args);
        ASSERT_EQ(r.exitCode, 0) << c.name << "\n" << r.log;
        ASSERT_TRUE(r.report.is_object()) << c.name << "\n" << r.log;
        EXPECT_EQ(r.report["scenes"].back(), c.inPlayScene ? "InGame" : "Main Menu") << c.name;
        if (std::string(c.name) == "paused") {
            // Play started and stands paused: a ball left running would have missed a tile long ago.
            ASSERT_EQ(r.report["runs"].size(), 1u) << r.report.dump(2);
            EXPECT_EQ(r.report["runs"][0]["deaths"], 0) << r.report["runs"].dump();
            EXPECT_EQ(r.report["runs"][0]["finished"], false);
        }
        if (*c.autoplay) {
            ASSERT_EQ(r.report["runs"].size(), 1u) << r.report.dump(2);
            EXPECT_EQ(r.report["runs"][0]["finished"], true) << r.report["runs"].dump();
        }
        const nlohmann::json& last = r.report["stats"]["lastFrames"];
        EXPECT_EQ(last["frames"], 100) << c.name;
        EXPECT_EQ(last["allocations"], 0) << c.name << ": " << last.dump();
        EXPECT_EQ(last["allocatingFrames"], 0) << c.name;
    }
}

}  // namespace
}  // namespace E2e
