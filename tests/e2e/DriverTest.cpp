// Input scripts on the real game binary: a bad script stops the start, a failing step ends the run
// with the step and the reason, and a script that passes ends a headless run after its last step.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <ostream>
#include <sstream>

#include "e2e/GameRun.h"

namespace E2e {
namespace {

// Reads the file in one go and gives an empty string when it can't be opened. The callers parse
// the result with exceptions off, so a dump that was never written fails their is_object check
// with a message instead of throwing.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Each test gets its own GameRun with a song of 12 beats, 0.5 s apart. The first tile scores
// nothing, so a full run counts 11 landings.
class DriverTest : public ::testing::Test {
protected:
    void SetUp() override { run.WriteSong(EvenSong(3, 12, 0.5f)); }
    // The play scene starts at once; its HUD is the UI the scripts look at.
    Result Script(const std::string& text, std::vector<std::string> extra = {"--no-render", "--max-seconds", "30"}) {
        // The path is kept in the fixture because the game prints it in its error messages, and
        // tests build the expected text from it.
        script = run.WriteFile("script.txt", text);
        // A caller that passes its own extra replaces the defaults, so it has to repeat
        // --no-render and any time limit it wants.
        extra.insert(extra.end(), {"--input-script", script.string()});
        return run.Play(extra);
    }
    GameRun run;
    std::filesystem::path script;
};

TEST_F(DriverTest, AMalformedLineStopsTheStartWithItsNumberBeforeAnythingRuns) {
    // Comments and blank lines count towards the number in the message: comment 1, tap 2, blank 3,
    // tapp 4.
    const Result r = Script("# fine so far\n1 tap 10 10\n\n2 tapp 1 2\n");
    EXPECT_EQ(r.exitCode, 2) << r.log;
    EXPECT_NE(r.log.find("input script " + script.string() + ": line 4: unknown step 'tapp'"), std::string::npos)
        << r.log;
    // The valid tap before the bad line must not have run either, which shows that the whole
    // script is checked before the first step.
    EXPECT_EQ(r.log.find("[Script]"), std::string::npos) << "no step ran\n" << r.log;
    EXPECT_TRUE(r.report.is_discarded()) << "no frame ran, no report";
}

TEST_F(DriverTest, AScriptThatCannotBeReadStopsTheStart) {
    const Result r = run.Play({"--no-render", "--input-script", "/nonexistent/script.txt"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.log.find("input script /nonexistent/script.txt: cannot read the file"), std::string::npos) << r.log;
}

TEST_F(DriverTest, AScreenshotStepNeedsRenderedFrames) {
    // Relies on the --no-render that Script adds by default.
    const Result r = Script("1 screenshot shot.png\n");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.log.find(": line 1: screenshot needs rendered frames (--headless or a window), not --no-render"),
              std::string::npos)
        << r.log;
}

// One script that starts well but fails while running. The step carries the script's line number
// and the step's text. The reason may stop early, since the list of closest matches that follows
// depends on the scene.
struct FailingStep {
    const char* name;
    const char* script;
    const char* step;    // as printed
    const char* reason;  // the start of the reason line
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const FailingStep& c, std::ostream* os) { *os << c.name; }

class FailingStepTest : public DriverTest, public ::testing::WithParamInterface<FailingStep> {};

TEST_P(FailingStepTest, EndsTheRunAtOnceWithTheStepAndWhy) {
    const FailingStep& c = GetParam();
    const Result r = Script(c.script);
    // Exit code 3 is a step that failed during the run; a script rejected before the start gives
    // 2.
    EXPECT_EQ(r.exitCode, 3) << r.log;
    // Step and reason are searched as one string, so the reason has to follow on the very next
    // line, indented by two spaces.
    EXPECT_NE(r.log.find(std::string("input script failed at ") + c.step + "\n  " + c.reason), std::string::npos)
        << r.log;
    // Ended there, not at --max-seconds.
    ASSERT_TRUE(r.report.is_object()) << r.log;
    // At 60 frames a second this is 5 s, far below the 30 s limit. The slowest case, the wait,
    // starts at 0.2 s and gives up 0.5 s later, after roughly 42 frames.
    EXPECT_LT(r.report["stats"]["frames"].get<int>(), 5 * 60);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, FailingStepTest,
    ::testing::Values(FailingStep{"MissingPath", "0.5 tap-ui No Such/Button\n", "line 1: tap-ui No Such/Button",
                                  "no UI element has the path 'No Such/Button'; closest: "},
                      FailingStep{"MissingText", "# a comment\n0.5 tap-text Nowhere To Be Seen\n",
                                  "line 2: tap-text Nowhere To Be Seen",
                                  "no element shows the text 'Nowhere To Be Seen'; closest:"},
                      FailingStep{"WaitTimesOut", "0.2 wait-ui Never/Shown 0.5\n", "line 1: wait-ui Never/Shown 0.5",
                                  "timed out after 0.5 s: nothing visible matches 'Never/Shown'; closest: "},
                      FailingStep{"TypeWithoutFocus", "0.5 type hello\n", "line 1: type hello",
                                  "no input field has the focus (tap one first)"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(DriverTest, AHeadlessRunEndsAfterTheLastStepAndDumpsTheUi) {
    const std::filesystem::path dump = run.dataDir() / "ui.json", atExit = run.dataDir() / "exit.json";
    // No --max-seconds is passed here, so the end of the script is what has to end the run.
    const Result r = Script("# the run ends with this step\n0.5 dump-ui " + dump.string() + "\n",
                            {"--no-render", "--dump-ui", atExit.string()});
    EXPECT_EQ(r.exitCode, 0) << r.log;
    ASSERT_TRUE(r.report.is_object()) << r.log;
    const int frames = r.report["stats"]["frames"];
    // 0.5 s at 60 frames a second is 30 frames; the upper bound leaves three more for the run to
    // wind down.
    EXPECT_GE(frames, 30);
    EXPECT_LE(frames, 33);
    for (const auto& path : {dump, atExit}) {
        const auto ui = nlohmann::json::parse(ReadAll(path), nullptr, false);
        ASSERT_TRUE(ui.is_object()) << path;
        EXPECT_FALSE(ui["elements"].empty()) << path;
        for (const char* key : {"path", "kind", "rect", "visible", "interactable", "behind"})
            EXPECT_TRUE(ui["elements"][0].contains(key)) << key;
    }
}

// Matches the whole path or a tail that begins after a '/', so "Tab Bar" finds "Main Menu/Tab Bar"
// but not "Main Menu/Old Tab Bar". The first match in dump order wins. The pointer leads into dump
// and is valid only as long as dump lives and isn't changed; null means no match.
const nlohmann::json* Element(const nlohmann::json& dump, const std::string& path) {
    for (const auto& e : dump["elements"])
        if (const std::string p = e["path"]; p == path || p.ends_with("/" + path)) return &e;
    return nullptr;
}

TEST_F(DriverTest, BackgroundPausesThePlayAndMovesTheDeviceClockByTheTimeAway) {
    const std::filesystem::path playing = run.dataDir() / "playing.json", back = run.dataDir() / "back.json";
    // The bot starts the run as soon as the level is ready (loading takes real time, so a scripted
    // tap could come too early); away for ten minutes mid-song, the run waits for a tap again, and
    // the bot's tap carries it on to the end.
    const Result r = Script(
        "3.5 dump-ui " + playing.string() + "\n+0 clock +1.5\n+0 background 600\n+0 dump-ui " + back.string() + "\n",
        {"--no-render", "--max-seconds", "12", "--autoplay", "perfect"});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    // The clock step counts in hours, 1.5 h being 5400 s, and the background step in seconds; both
    // add up in the same shift.
    EXPECT_EQ(r.report["stats"]["deviceClockShiftSeconds"], 5400 + 600);
    const auto before = nlohmann::json::parse(ReadAll(playing), nullptr, false),
               after = nlohmann::json::parse(ReadAll(back), nullptr, false);
    const auto* panelBefore = Element(before, "TapToStart");
    const auto* panelAfter = Element(after, "TapToStart");
    // The panel may be missing from the dump or be there but hidden; both mean that play is going
    // on.
    EXPECT_TRUE(panelBefore == nullptr || !(*panelBefore)["visible"].get<bool>()) << "playing: no tap-to-start";
    ASSERT_NE(panelAfter, nullptr) << "back from the background: tap to go on";
    EXPECT_TRUE((*panelAfter)["visible"].get<bool>());
    // Coming back must continue the same run, not begin a second one.
    ASSERT_EQ(r.report["runs"].size(), 1u);
    const auto& runStats = r.report["runs"][0];
    EXPECT_EQ(runStats["finished"], true);
    EXPECT_EQ(runStats["deaths"], 0);
    EXPECT_EQ(runStats["landings"], 11) << "nothing was skipped while away";
}

// The menu, for a returning player.
class MenuDriverTest : public ::testing::Test {
protected:
    void SetUp() override { run.SetPrefText("IS_1st_PLAYGAME", "False"); }
    // A test may call this more than once: the stored preferences carry over from one launch to
    // the next, while the dump is overwritten.
    Result Start(std::vector<std::string> extra) {
        const std::filesystem::path script = run.WriteFile(
            "menu.txt", "0 wait-ui Main Menu/Tab Bar 30\n+0.5 dump-ui " + dump().string() + "\n");
        extra.insert(extra.end(), {"--no-render", "--input-script", script.string()});
        return run.Launch(extra);
    }
    std::filesystem::path dump() const { return run.dataDir() / "menu.json"; }
    GameRun run;
};

TEST_F(MenuDriverTest, AShiftedClockAgesTheInstallation) {
    // The first launch stores the install date that the second one measures its age against.
    const Result first = Start({});
    ASSERT_EQ(first.exitCode, 0) << first.log;
    ASSERT_TRUE(first.report["prefs"].contains("INSTALLDATE")) << first.report["prefs"].dump(2);
    // 200 h is 8 days and 8 hours, past the 7-day mark and short of the 14-day one.
    const Result later = Start({"--clock-shift", "+200"});  // eight days and a bit
    ASSERT_EQ(later.exitCode, 0) << later.log;
    std::vector<std::string> events;
    for (const auto& e : later.report["events"]) events.push_back(e["name"]);
    EXPECT_NE(std::find(events.begin(), events.end(), "Install 7 days"), events.end())
        << later.report["events"].dump(2);
    EXPECT_EQ(std::find(events.begin(), events.end(), "Install 14 days"), events.end());
    EXPECT_EQ(later.report["prefs"]["DAY_7"], 1);
    EXPECT_EQ(later.report["stats"]["deviceClockShiftSeconds"], 200 * 3600);
}

TEST_F(MenuDriverTest, TheLanguageOptionIsStoredAndShown) {
    const Result english = Start({"--language", "english"});
    ASSERT_EQ(english.exitCode, 0) << english.log;
    // Read before the second launch, which writes its dump to the same path.
    const auto before = nlohmann::json::parse(ReadAll(dump()), nullptr, false);
    const Result r = Start({"--language", "vietnamese"});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_EQ(r.report["prefs"]["DEFAULT_LANGUAGE"], "Vietnamese");
    const auto after = nlohmann::json::parse(ReadAll(dump()), nullptr, false);
    const auto* tabBefore = Element(before, "Tab Bar/Tab Button[0]");
    const auto* tabAfter = Element(after, "Tab Bar/Tab Button[0]");
    ASSERT_TRUE(tabBefore && tabAfter);
    EXPECT_EQ((*tabBefore)["text"], "Music");
    // Checks only that the caption changed, so the test doesn't depend on the wording of the
    // translation.
    EXPECT_NE((*tabAfter)["text"], "Music");
}

// The menu is built and visible behind the loading overlay a moment before the player sees it: a
// wait for it ends only once the overlay is gone, so the next step's finger reaches the menu.
TEST_F(MenuDriverTest, AWaitForTheMenuEndsWhenTheLoadingOverlayIsGone) {
    // Start's script has no tap, so this test writes its own, with +0 to tap as soon as the wait
    // ends.
    const std::filesystem::path script = run.WriteFile(
        "tap.txt", "0 wait-ui Main Menu/Tab Bar 30\n+0 tap-text Profile\n+0.5 dump-ui " + dump().string() + "\n");
    const Result r = run.Launch({"--no-render", "--input-script", script.string()});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    const auto after = nlohmann::json::parse(ReadAll(dump()), nullptr, false);
    // The overlay has to be gone from the dump altogether, not just hidden.
    EXPECT_EQ(Element(after, "Loading Screen/Backdrop"), nullptr);
    const auto* profile = Element(after, "Tabs/Tab_Profile");
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ((*profile)["visible"], true);
}

TEST_F(MenuDriverTest, AnUnknownLanguageStopsTheStart) {
    const Result r = Start({"--language", "Klingon"});
    EXPECT_EQ(r.exitCode, 2);
    // The text searched for stops after the second language, so the rest of the list can change
    // without breaking the test.
    EXPECT_NE(r.log.find("bad value for --language: 'Klingon' (one of English, Vietnamese,"), std::string::npos)
        << r.log;
}

}  // namespace
}  // namespace E2e
