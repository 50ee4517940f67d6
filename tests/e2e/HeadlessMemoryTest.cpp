// Memory of a long headless run: frames drawn without a display must not pile up in the driver.
// The game's own allocations are counted frame by frame (IdleAllocationTest: a still screen makes
// none); what this watches is the memory the count cannot see, taken by the GL driver and the C
// libraries with malloc.
#include <gtest/gtest.h>

#include "e2e/GameRun.h"

namespace E2e {
namespace {

// A returning player idles in the main menu, its song list, header disc and filter bar drawn
// every frame. Ten-frame steps keep the run quick while drawing 1,200 frames.
Result MainMenuFor(int seconds) {
    GameRun game;
    game.SetPrefText("IS_1st_PLAYGAME", "False");
    Result r = game.Launch({"--headless", "--fixed-dt", "0.1", "--max-seconds", std::to_string(seconds)});
    EXPECT_EQ(r.exitCode, 0) << r.log;
    EXPECT_TRUE(r.report.is_object()) << r.log;
    if (r.report.is_object()) {
        EXPECT_EQ(r.report["scenes"].back(), "Main Menu") << r.report.dump(2);
        EXPECT_GE(r.report["stats"]["frames"].get<int>(), seconds * 10);
    }
    // Once when the configuration is read, once when the catalogue is applied for the list.
    const size_t first = r.log.find("Loaded config");
    EXPECT_NE(first == std::string::npos ? first : r.log.find("Loaded config", first + 1), std::string::npos)
        << "no catalogue reached the song list";
    return r;
}

TEST(HeadlessMemoryTest, TwoMinutesInTheMainMenuStayWithinTwentyMegabytesOfTheFirstTenSeconds) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer holds freed memory in its quarantine, so peak memory is not the game's";
#endif
#if defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "ThreadSanitizer keeps a history of every access, so peak memory is not the game's";
#endif
    const Result early = MainMenuFor(10);
    const Result late = MainMenuFor(120);
    ASSERT_GT(early.peakKb, 0);
    EXPECT_LT(late.peakKb - early.peakKb, 20 * 1024)
        << "at 10 s: " << early.peakKb << " KB, at 120 s: " << late.peakKb << " KB";
}

}  // namespace
}  // namespace E2e
