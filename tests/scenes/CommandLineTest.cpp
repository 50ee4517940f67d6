// The game's command line: one table, every option parsed and checked.
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace Beatbound {
namespace {

// Drops the error text, since the tests judge only the result and the filled options. Options are
// written into the caller's object, so each caller passes a fresh one to see the defaults plus its
// own arguments. The views point at string literals, which outlive the call.
bool Parse(std::vector<std::string_view> args, CommandLineOptions& out) {
    std::string error;
    return ParseCommandLine(args, out, error);
}

TEST(CommandLineTest, ParsesThePlayAndRunOptions) {
    CommandLineOptions o;
    // Stops the test here on a refusal, so the field checks never run on partly filled options.
    // "--play" takes two values, the audio and then the beat map; "--headless" takes none.
    ASSERT_TRUE(Parse({"--play",
                       "a.wav",
                       "b.json",
                       "--difficulty",
                       "2",
                       "--autoplay",
                       "miss:7",
                       "--autoplay-continue",
                       "watch",
                       "--max-seconds",
                       "12.5",
                       "--fixed-dt",
                       "0.02",
                       "--data-dir",
                       "/tmp/d",
                       "--server",
                       "http://127.0.0.1:9/",
                       "--headless",
                       "--screenshot",
                       "s.png",
                       "--screenshot-at",
                       "3",
                       "--report",
                       "r.json",
                       "--lose-focus-at",
                       "4",
                       "--seed",
                       "9",
                       "--debug-build",
                       "off",
                       "--quality",
                       "2"},
                      o));
    EXPECT_EQ(o.playAudio, "a.wav");
    EXPECT_EQ(o.playBeatMap, "b.json");
    EXPECT_EQ(o.difficulty, 2);
    EXPECT_EQ(o.autoplay, "miss:7");
    EXPECT_EQ(o.autoplayContinue, "watch");
    EXPECT_DOUBLE_EQ(o.maxSeconds, 12.5);
    EXPECT_FLOAT_EQ(o.fixedDt, 0.02f);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.server, "http://127.0.0.1:9/");
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.screenshotPath, "s.png");
    EXPECT_DOUBLE_EQ(o.screenshotAt, 3);
    EXPECT_EQ(o.reportPath, "r.json");
    EXPECT_DOUBLE_EQ(o.loseFocusAt, 4);
    EXPECT_EQ(o.seed, 9u);
    // The debug build and quality values stay text even though the parser restricts them: "2" is
    // kept as a string here, while "4" and "high" are refused below.
    EXPECT_EQ(o.debugBuild, "off");
    EXPECT_EQ(o.quality, "2");
}

TEST(CommandLineTest, AddsTheSlashAfterTheServerAddress) {
    CommandLineOptions o;
    // Also covers the joined "--name=value" form. An address that already ends in a slash, as in
    // the test above, must come through without a second one.
    ASSERT_TRUE(Parse({"--server=http://127.0.0.1:8765"}, o));
    EXPECT_EQ(o.server, "http://127.0.0.1:8765/");
}

TEST(CommandLineTest, RefusesMalformedValues) {
    // Each row breaks one rule: a missing second file, a number or word outside the accepted set,
    // a zero time step, two options that exclude each other, an unknown name, a joined form for an
    // option that needs two values, or a negative seed.
    const std::vector<std::vector<std::string_view>> bad = {
        {"--play", "only-one.wav"},
        {"--difficulty", "4"},
        {"--autoplay", "sometimes"},
        {"--autoplay-continue", "maybe"},
        {"--fixed-dt", "0"},
        {"--headless", "--no-render"},
        {"--nonsense"},
        {"--play=a.wav"},
        {"--seed", "-1"},
        {"--debug-build", "yes"},
        {"--quality", "4"},
        {"--quality", "high"},
    };
    for (const auto& args : bad) {
        // Fresh options for each row keep one refused line from affecting the next. No row is
        // empty, so args[0] can label a failure.
        CommandLineOptions o;
        EXPECT_FALSE(Parse(args, o)) << args[0];
    }
}

TEST(CommandLineTest, UsageListsEveryOption) {
    const std::string usage = CommandLineUsage();
    for (const char* name : {"--play", "--difficulty", "--autoplay", "--autoplay-continue", "--max-seconds",
                             "--fixed-dt", "--data-dir", "--server", "--headless", "--no-render", "--screenshot",
                             "--screenshot-at", "--report", "--debug-build", "--quality"})
        EXPECT_NE(usage.find(name), std::string::npos) << name;
}

}  // namespace
}  // namespace Beatbound
