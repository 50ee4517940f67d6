// A new player's first launch, scripted as a finger plays it, on screens of two shapes: the splash
// sends the player straight into a run of the packaged song; tapping without ever steering lands
// on the first tiles, then the ball misses; the continue plays an ad; closing the ad leaves the run
// waiting for a tap; the next miss opens the results, whose hint points at the button it names;
// home reaches the song list and completes the tutorial. The UI dump is checked at every step.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "e2e/GameRun.h"

namespace E2e {
namespace {

using nlohmann::json;

json ReadJson(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return json::parse(s.str(), nullptr, false);
}

// The element whose path ends with `tail` (whole names), or null.
const json* Find(const json& dump, const std::string& tail) {
    for (const json& e : dump["elements"]) {
        const std::string& path = e["path"].get_ref<const std::string&>();
        if (path.ends_with(tail) && (path.size() == tail.size() || path[path.size() - tail.size() - 1] == '/'))
            return &e;
    }
    return nullptr;
}

bool Shown(const json& dump, const std::string& tail) {
    const json* e = Find(dump, tail);
    return e && (*e)["visible"].get<bool>();
}

std::string TextOf(const json& dump, const std::string& tail) {
    const json* e = Find(dump, tail);
    return e && e->contains("text") ? (*e)["text"].get<std::string>() : "<none>";
}

struct Box {
    double x, y, w, h;  // reference units, y down
};

Box RectOf(const json& dump, const std::string& tail) {
    const json* e = Find(dump, tail);
    if (!e) return {-1, -1, 0, 0};
    const json& r = (*e)["rect"];
    return {r["x"], r["y"], r["w"], r["h"]};
}

struct Shape {
    const char* size;  // --size
};

void PrintTo(const Shape& s, std::ostream* os) { *os << s.size; }

class FirstLaunchTest : public ::testing::TestWithParam<Shape> {};

TEST_P(FirstLaunchTest, TappingThroughTheTutorialRunTheContinueAdAndTheResultsToTheSongList) {
    GameRun run;  // a fresh folder: nothing played yet
    const std::filesystem::path out = run.dataDir();
    auto dump = [&](const char* name) { return " dump-ui " + (out / (std::string(name) + ".json")).string() + "\n"; };
    const std::string script = "0 wait-ui Tap To Start 30\n+0.3" + dump("waiting") +
                               "+0 tap 540 1200\n"  // a tap, and the finger never moves again
                               "+0 wait-ui DeadPopup/Panel/Continue 20\n"
                               "+0.5" +
                               dump("continue") +
                               "+0 tap-ui DeadPopup/Panel/Continue\n"
                               "+0 wait-ui AdOverlay/CloseButton 20\n"
                               "+0.2" +
                               dump("ad") +
                               "+0 tap-ui AdOverlay/CloseButton\n"
                               "+1.5" +
                               dump("revived") +
                               "+0 tap 540 1200\n"
                               "+0 wait-ui PopupGameOver/Panel/Home 20\n"
                               "+1.5" +
                               dump("results") +
                               "+0 tap-ui PopupGameOver/Panel/Home\n"
                               "+0 wait-ui Main Menu/Tab Bar 30\n"
                               "+0.5" +
                               dump("menu");
    const Result r = run.Launch({"--no-render", "--size", GetParam().size, "--language", "English", "--input-script",
                                 run.WriteFile("first.txt", script).string()});
    ASSERT_EQ(r.exitCode, 0) << r.log;

    // The splash went straight to the play scene, and from the results home.
    std::vector<std::string> scenes;
    for (const json& s : r.report["scenes"])
        if (s != "LoadingScreen") scenes.push_back(s);
    EXPECT_EQ(scenes, (std::vector<std::string>{"SplashScreen", "InGame", "Main Menu"}));

    const json waiting = ReadJson(out / "waiting.json");
    ASSERT_TRUE(waiting.is_object()) << r.log;
    EXPECT_TRUE(Shown(waiting, "TapToStart/Tap To Start"));
    EXPECT_EQ(TextOf(waiting, "TapToStart/Hint"), "Slide your finger to steer the ball");
    EXPECT_TRUE(Shown(waiting, "TapToStart/Hand"));

    // The unsteered ball landed on every centred tile before it missed: seven landings, 50 points
    // at the least each.
    const json offer = ReadJson(out / "continue.json");
    ASSERT_TRUE(offer.is_object()) << r.log;
    EXPECT_TRUE(Shown(offer, "DeadPopup/Panel/Continue"));
    const std::string scoreAtTheMiss = TextOf(offer, "HUD/Score");
    EXPECT_GE(std::stoi(scoreAtTheMiss), 7 * 50) << scoreAtTheMiss;

    const json ad = ReadJson(out / "ad.json");
    EXPECT_TRUE(Shown(ad, "AdOverlay/CloseButton"));

    // Closing the ad leaves the revived ball waiting: the overlay is up and nothing has scored.
    const json revived = ReadJson(out / "revived.json");
    EXPECT_EQ(Find(revived, "AdOverlay"), nullptr);
    EXPECT_FALSE(Shown(revived, "DeadPopup/Panel/Continue"));
    EXPECT_TRUE(Shown(revived, "TapToStart/Tap To Start"));
    EXPECT_EQ(TextOf(revived, "HUD/Score"), scoreAtTheMiss);

    // The second miss: the results, and the hint over the replay button it names, on screen.
    const json results = ReadJson(out / "results.json");
    ASSERT_TRUE(results.is_object()) << r.log;
    EXPECT_TRUE(Shown(results, "PopupGameOver/Panel/Replay"));
    EXPECT_TRUE(Shown(results, "Tutorial/Hint 1"));
    EXPECT_EQ(TextOf(results, "Tutorial/Hint 1/Text"), "Play again to earn all three stars");
    const Box bubble = RectOf(results, "Tutorial/Hint 1"), arrow = RectOf(results, "Tutorial/Hint 1/Arrow"),
              replay = RectOf(results, "PopupGameOver/Panel/Replay");
    EXPECT_GE(bubble.x, 0);
    EXPECT_GE(bubble.y, 0);
    EXPECT_LE(bubble.x + bubble.w, 1080);
    EXPECT_LE(bubble.y + bubble.h, 1920);
    const double arrowX = arrow.x + arrow.w / 2, tipY = arrow.y + arrow.h;
    EXPECT_GT(arrowX, replay.x);
    EXPECT_LT(arrowX, replay.x + replay.w);
    EXPECT_NEAR(tipY, replay.y, replay.h * 0.25) << "the arrow's tip at the replay button's top";

    // Home: the song list fills and the tutorial is done for good.
    const json menu = ReadJson(out / "menu.json");
    ASSERT_TRUE(menu.is_object()) << r.log;
    EXPECT_TRUE(Shown(menu, "Tab Music/Scroll View/Content/UI_Song_Item[0]/Body/Name"));
    EXPECT_EQ(Find(menu, "Tutorial"), nullptr);
    EXPECT_EQ(r.report["prefs"]["COMPLETED_TUTORIAL"], "True") << r.report["prefs"].dump(2);
    ASSERT_EQ(r.report["popups"].size(), 2u) << r.report["popups"].dump(2);
    EXPECT_EQ(r.report["popups"][0]["name"], "DeadPopup");
    EXPECT_EQ(r.report["popups"][1]["name"], "PopupGameOver");
}

INSTANTIATE_TEST_SUITE_P(Screens, FirstLaunchTest, ::testing::Values(Shape{"1080x1920"}, Shape{"450x975"}),
                         [](const ::testing::TestParamInfo<Shape>& shape) {
                             std::string name = shape.param.size;
                             name[name.find('x')] = '_';
                             return name;
                         });

}  // namespace
}  // namespace E2e
