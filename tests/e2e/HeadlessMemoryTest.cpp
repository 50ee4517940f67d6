// Memory of a long headless run: frames drawn without a display must not pile up in the driver.
#include <gtest/gtest.h>

#include "e2e/GameRun.h"

namespace E2e {
namespace {

// The main menu idles with its list, header disc and filter bar drawn every frame. Ten-frame
// steps keep the run quick while drawing 1,200 frames.
Result MainMenuFor(GameRun& game, int seconds) {
    Result r = game.Launch(
        {"--headless", "--scene", "Main Menu", "--fixed-dt", "0.1", "--max-seconds", std::to_string(seconds)});
    EXPECT_EQ(r.exitCode, 0) << r.log;
    EXPECT_TRUE(r.report.is_object()) << r.log;
    if (r.report.is_object()) {
        EXPECT_EQ(r.report["scenes"].back(), "Main Menu") << r.report.dump(2);
        EXPECT_GE(r.report["stats"]["frames"].get<int>(), seconds * 10);
    }
    return r;
}

TEST(HeadlessMemoryTest, TwoMinutesInTheMainMenuStayWithinTwentyMegabytesOfTheFirstTenSeconds) {
    GameRun game;
    const Result early = MainMenuFor(game, 10);
    const Result late = MainMenuFor(game, 120);
    ASSERT_GT(early.peakKb, 0);
    EXPECT_LT(late.peakKb - early.peakKb, 20 * 1024)
        << "at 10 s: " << early.peakKb << " KB, at 120 s: " << late.peakKb << " KB";
}

}  // namespace
}  // namespace E2e
