// The game at screen shapes other than the phone it was first drawn for: the ball previews of the
// shop tab and the ball shop are round on a 1080-pixel phone and a 4:3 tablet (a picture check on
// real frames), and a window resized live, in the menu and during play, reflows at once: nothing
// overlaps at either size, the run goes on to its end and no frame of play allocates.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "e2e/GameRun.h"
#include "e2e/LayoutChecks.h"
#include "e2e/UiDumpQuery.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wpedantic"
#define STBI_ONLY_PNG
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace E2e {
namespace {

using nlohmann::json;

// A new player's first start, through the first run and the results, to the music tab.
std::string ToTheMenu() {
    return "0 wait-ui Tap To Start 30\n"
           "+0.5 tap 540 1200\n"
           "+0 wait-ui DeadPopup/Panel/No Thanks 15\n"
           "+2.5 tap-ui DeadPopup/Panel/No Thanks\n"
           "+2 tap-ui PopupGameOver/Panel/Home\n"
           "+0 wait-ui Main Menu/Tab Bar 30\n"
           "+1 wait-ui Main Menu/Tab Bar 1\n";
}

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;

    bool Load(const std::string& path) {
        int n = 0;
        unsigned char* px = stbi_load(path.c_str(), &width, &height, &n, 3);
        if (!px) return false;
        rgb.assign(px, px + static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
        stbi_image_free(px);
        return true;
    }
    // The colour at reference coordinates (1080×1920 stretched over the screen, y down).
    std::array<int, 3> At(double x, double y) const {
        const int px = std::clamp(static_cast<int>(x * width / 1080.0), 0, width - 1);
        const int py = std::clamp(static_cast<int>(y * height / 1920.0), 0, height - 1);
        const unsigned char* p =
            &rgb[(static_cast<size_t>(py) * static_cast<size_t>(width) + static_cast<size_t>(px)) * 3];
        return {p[0], p[1], p[2]};
    }
};

int Distance(const std::array<int, 3>& a, const std::array<int, 3>& b) {
    int d = 0;
    for (int k = 0; k < 3; ++k) d += (a[k] - b[k]) * (a[k] - b[k]);
    return static_cast<int>(std::sqrt(d));
}

// Each shown preview (an item's "Icon" image under pathPart, whole in its list): the corners of its rectangle show the
// card around it, its centre shows the ball. A preview stretched over its box (a square ball)
// has the ball's colour in the corners. Returns how many previews were checked.
int CheckPreviewsAreRound(const json& dump, const Picture& picture, const std::string& pathPart) {
    int checked = 0;
    for (const json& e : dump["elements"]) {
        const std::string path = e["path"];
        if (!e["visible"].get<bool>() || path.find(pathPart) == std::string::npos || !path.ends_with("/Icon") ||
            path.find("/ItemBall") == std::string::npos)
            continue;
        const Layout::Box r = Layout::RectOf(e, "rect"), shown = Layout::Shown(e);
        if (shown.h < r.h - Layout::kSlack) continue;  // cut by the list's edge
        SCOPED_TRACE(path);
        ++checked;
        const double inset = r.w * 0.06;
        // The card just outside the preview's rectangle, at mid height of each side.
        const auto cardLeft = picture.At(r.x - inset, r.y + r.h / 2),
                   cardRight = picture.At(r.x + r.w + inset, r.y + r.h / 2);
        const std::array<std::array<double, 2>, 4> corners{{{r.x + inset, r.y + inset},
                                                            {r.x + r.w - inset, r.y + inset},
                                                            {r.x + inset, r.y + r.h - inset},
                                                            {r.x + r.w - inset, r.y + r.h - inset}}};
        for (const auto& c : corners) {
            const auto colour = picture.At(c[0], c[1]);
            EXPECT_LT(std::min(Distance(colour, cardLeft), Distance(colour, cardRight)), 48)
                << "a corner at " << c[0] << ", " << c[1] << " shows the card";
        }
        const auto centre = picture.At(r.x + r.w / 2, r.y + r.h / 2);
        EXPECT_GT(Distance(centre, cardLeft), 32) << "the ball shows in the middle";
    }
    return checked;
}

class BallPreviewShapes : public ::testing::TestWithParam<const char*> {};

TEST_P(BallPreviewShapes, PreviewsAreRoundAtTheSizeTheyAreDrawn) {
    GameRun run;
    run.SetPrefText("IS_1st_PLAYGAME", "False");  // straight to the menu: big software-rendered frames are slow
    const std::filesystem::path out = run.dataDir();
    auto at = [&](const char* name) { return (out / name).string(); };
    const std::string script =
        "0 wait-ui Main Menu/Tab Bar 30\n"
        "+1 tap-ui Tab Bar/Tab Button[2]\n"
        "+1.5 screenshot " +
        at("tab.png") + "\n" + "+0 dump-ui " + at("tab.json") + "\n" +
        "+0 tap-ui Main Menu/Ball Shop\n"
        "+0 wait-ui Shop Canvas 20\n"
        "+1.5 screenshot " +
        at("shop.png") + "\n" + "+0 dump-ui " + at("shop.json") + "\n";
    const Result r = run.Launch({"--headless", "--quality", "1", "--size", GetParam(), "--input-script",
                                 run.WriteFile("walk.txt", script).string()});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    for (const char* screen : {"tab", "shop"}) {
        SCOPED_TRACE(screen);
        Picture picture;
        ASSERT_TRUE(picture.Load(at((std::string(screen) + ".png").c_str()))) << r.log;
        const json dump = ReadJson(at((std::string(screen) + ".json").c_str()));
        ASSERT_TRUE(dump.is_object());
        EXPECT_GE(CheckPreviewsAreRound(dump, picture, std::string(screen) == "tab" ? "/Tab_Shop/" : "/Ball Shop/"), 6);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, BallPreviewShapes, ::testing::Values("1080x1920", "1536x2048"),
                         [](const ::testing::TestParamInfo<const char*>& shape) { return std::string(shape.param); });

// The menu at its first size, landscape and back: each dump at its own size passes the layout checks.
TEST(LiveResize, TheMenuReflowsToALandscapeWindowAndBack) {
    GameRun run;
    const std::filesystem::path out = run.dataDir();
    auto dump = [&](const char* name) {
        return "+0.5 dump-ui " + (out / (std::string(name) + ".json")).string() + "\n";
    };
    const std::string script = ToTheMenu() + dump("menu-narrow") + "+0 resize 1920 1080\n" + dump("menu-wide") +
                               "+0 tap-ui Tab Bar/Tab Button[3]\n" + "+0.5 resize 1920 1080\n" + dump("setting-wide") +
                               "+0 tap-ui Tab_Setting/Main Page/Legal Notice\n" + "+0.8 resize 540 960\n" +
                               dump("notice-narrow") + "+0 key Back\n" + "+0.8 tap-ui Tab Bar/Tab Button[0]\n" +
                               dump("menu-back");
    const Result r = run.Launch(
        {"--no-render", "--size", "540x960", "--input-script", run.WriteFile("walk.txt", script).string()});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    const std::array<std::pair<const char*, int>, 5> kDumps{{{"menu-narrow", 540},
                                                             {"menu-wide", 1920},
                                                             {"setting-wide", 1920},
                                                             {"notice-narrow", 540},
                                                             {"menu-back", 540}}};
    for (const auto& [name, width] : kDumps) {
        SCOPED_TRACE(name);
        const json ui = ReadJson(out / (std::string(name) + ".json"));
        ASSERT_TRUE(ui.is_object()) << r.log;
        EXPECT_EQ(ui["screen"]["width"], width);
        Layout::CheckControls(ui);
    }
    EXPECT_TRUE(Shows(ReadJson(out / "notice-narrow.json"),
                      "Menu Canvas/Safe Area/Main Menu/Tabs/Tab_Setting/Notice Page/Scroll View"));
    EXPECT_TRUE(Shows(ReadJson(out / "menu-back.json"), "Menu Canvas/Safe Area/Main Menu/Tab Bar"));
}

// A notch and a home bar, simulated on a 20:9 phone: the menu keeps its bars clear of both, and
// the play scene's HUD keeps clear of the notch.
TEST(SafeArea, TheMenuKeepsClearOfTheNotchAndTheHomeBar) {
    GameRun run;
    const std::filesystem::path out = run.dataDir();
    const std::string script = "0 wait-ui Tap To Start 30\n+0.3 dump-ui " + (out / "play.json").string() + "\n" +
                               ToTheMenu() + "+0.5 dump-ui " + (out / "menu.json").string() + "\n";
    const Result r = run.Launch({"--no-render", "--size", "1080x2400", "--safe-area", "0,120,0,90", "--input-script",
                                 run.WriteFile("walk.txt", script).string()});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    const json ui = ReadJson(out / "menu.json");
    ASSERT_TRUE(ui.is_object()) << r.log;
    const json* top = Find(ui, "Menu Canvas/Safe Area/Main Menu/Top Bar");
    const json* bar = Find(ui, "Menu Canvas/Safe Area/Main Menu/Tab Bar");
    ASSERT_TRUE(top && bar);
    // Reference units are the screen stretched to 1920 high: 120 of 2400 pixels are 96.
    EXPECT_GE((*top)["rect"]["y"].get<double>(), 96 - Layout::kSlack);
    EXPECT_LE((*bar)["rect"]["y"].get<double>() + (*bar)["rect"]["h"].get<double>(), 1920 - 72 + Layout::kSlack);
    EXPECT_GT((*bar)["rect"]["y"].get<double>() + (*bar)["rect"]["h"].get<double>(), 1920 - 72 - 20)
        << "on the home bar's edge";
    Layout::CheckControls(ui);
    // In play the HUD and the tap-to-start overlay stand below the notch too: the progress bar,
    // 110 units under the top edge (88 reference units here, 82 to its top), is as far under the notch.
    const json play = ReadJson(out / "play.json");
    ASSERT_TRUE(play.is_object()) << r.log;
    const json* progress = Find(play, "HUD/Progress");
    const json* settings = Find(play, "TapToStart/Settings");
    ASSERT_TRUE(progress && settings);
    EXPECT_GE((*progress)["rect"]["y"].get<double>(), 96 + 80);
    EXPECT_GE((*settings)["rect"]["y"].get<double>(), 96);
    Layout::CheckControls(play);
}

const json* FindTail(const json& dump, const std::string& tail) {
    for (const json& e : dump["elements"])
        if (const std::string path = e["path"]; path == tail || path.ends_with("/" + tail)) return &e;
    return nullptr;
}

// Drawn whole: visible, uncut by the masks above it, inside the safe area.
void ExpectWhole(const json& dump, const std::string& tail) {
    const json* e = FindTail(dump, tail);
    ASSERT_TRUE(e) << tail;
    EXPECT_TRUE((*e)["visible"].get<bool>()) << tail;
    const Layout::Box rect = Layout::RectOf(*e, "rect"), shown = Layout::Shown(*e);
    EXPECT_NEAR(shown.h, rect.h, Layout::kSlack) << tail << " is cut";
    EXPECT_TRUE(rect.Inside(Layout::RectOf(dump["screen"], "safeArea"), Layout::kSlack)) << tail;
}

// A landscape window with a large notch and home bar leaves the tabs less than their reference
// room: the settings pages (main, language, audio timing, help), the profile page and the quests
// and leaderboard popups scroll; a sub-page opens at its top, and
// each is scrolled to its end, where its last row is drawn whole and tapped (the settings' last
// rows open outside links, so there the walk taps the legal notice, which only the scroll brings
// up; the help page has no row to tap).
TEST(SafeArea, PagesTallerThanTheirRoomScrollToTheirLastRow) {
    GameRun run;
    run.SetPrefText("IS_1st_PLAYGAME", "False");  // straight to the menu
    const std::filesystem::path out = run.dataDir();
    auto dump = [&](const char* name) { return " dump-ui " + (out / (std::string(name) + ".json")).string() + "\n"; };
    const std::string up = "+0 drag 540 1350 540 450 0.3\n+0.2 drag 540 1350 540 450 0.3\n";
    const std::string script =
        "0 wait-ui Main Menu/Tab Bar 30\n"
        "+1 tap-ui Tab Bar/Tab Button[3]\n"
        "+0.8" +
        dump("setting") + up + "+1" + dump("setting-end") +
        "+0 tap-ui Tab_Setting/Main Page/Legal Notice\n"
        "+0.8" +
        dump("notice") +
        "+0 key Back\n"
        "+0.8 tap-ui Tab_Setting/Main Page/Language\n"
        "+0.8" +
        dump("language") + up + "+1" + dump("language-end") +
        "+0 key Escape\n"
        "+0.8 tap-ui Tab_Setting/Main Page/Audio Timing\n"
        "+0.8" +
        dump("timing") + "+0 drag 540 1330 540 600 0.3\n+0.2 drag 540 1330 540 600 0.3\n" + "+1" + dump("timing-end") +
        "+0 key Escape\n"
        "+0.8 tap-ui Tab_Setting/Main Page/Help\n"
        "+0.8" +
        dump("help") +
        "+0 drag 540 900 540 300 0.3\n+0.2 drag 540 900 540 300 0.3\n"
        "+1" +
        dump("help-end") +
        "+0 key Back\n"
        "+0.8 tap-ui Tab Bar/Tab Button[1]\n"
        "+0.8 tap-ui Tab_Profile/Main Page/Leaderboard\n"
        "+1.5" +
        dump("leaderboard") +
        "+0 drag 540 1300 540 300 0.3\n+0.2 drag 540 1300 540 300 0.3\n"
        "+1" +
        dump("leaderboard-end") +
        "+0 tap-ui PopupLeaderboard/Panel/Change Name\n"
        "+0.8" +
        dump("name") +
        "+0 key Back\n"
        "+0.8 key Back\n"
        "+0.8 tap-ui Tab_Profile/Main Page/Daily Quest\n"
        "+1" +
        dump("quests") + up + "+1" + dump("quests-end") +
        "+0 tap-ui DailyQuestInterface/Panel/Done\n"
        "+0.8 wait-ui Tab_Profile/Main Page 5\n" +
        up + "+1" + dump("profile-end") +
        "+0 tap-ui Tab_Profile/Main Page/Daily Quest\n"
        "+1" +
        dump("quests-again");
    const Result r = run.Launch({"--no-render", "--size", "1280x720", "--safe-area", "0,72,0,54", "--input-script",
                                 run.WriteFile("walk.txt", script).string()});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    for (const char* name :
         {"setting", "setting-end", "notice", "language", "language-end", "timing", "timing-end", "help", "help-end",
          "leaderboard", "leaderboard-end", "name", "quests", "quests-end", "profile-end", "quests-again"}) {
        SCOPED_TRACE(name);
        const json ui = ReadJson(out / (std::string(name) + ".json"));
        ASSERT_TRUE(ui.is_object()) << r.log;
        Layout::CheckControls(ui);
    }
    const json setting = ReadJson(out / "setting.json");
    const json* page = FindTail(setting, "Tab_Setting/Main Page");
    ASSERT_TRUE(page);
    EXPECT_EQ((*page)["kind"], "scroll view") << "the room is shorter than the page";
    const json* notice = FindTail(setting, "Tab_Setting/Main Page/Legal Notice");
    ASSERT_TRUE(notice);
    EXPECT_LT(Layout::Shown(*notice).h, Layout::RectOf(*notice, "rect").h) << "the legal notice needs the scroll";
    ExpectWhole(ReadJson(out / "setting-end.json"), "Tab_Setting/Main Page/Rate");
    EXPECT_TRUE(FindTail(ReadJson(out / "notice.json"), "Tab_Setting/Notice Page/Scroll View"));
    // A sub-page opens at its top, its Back button whole, and scrolls to its end.
    for (const char* name : {"language", "timing", "help"}) {
        SCOPED_TRACE(name);
        const json ui = ReadJson(out / (std::string(name) + ".json"));
        const json* back = nullptr;
        for (const json& e : ui["elements"])
            if (const std::string path = e["path"]; path.ends_with("/Title/Back") && e["visible"].get<bool>())
                back = &e;
        ASSERT_TRUE(back);
        EXPECT_NEAR(Layout::Shown(*back).h, Layout::RectOf(*back, "rect").h, Layout::kSlack);
    }
    ExpectWhole(ReadJson(out / "language-end.json"), "Tab_Setting/Language Page/Languages/Hindi");
    ExpectWhole(ReadJson(out / "timing-end.json"), "Tab_Setting/Timing Page/Plus");
    ExpectWhole(ReadJson(out / "help-end.json"), "Tab_Setting/Help Page/Line[4]");
    const json leaderboard = ReadJson(out / "leaderboard.json");
    const json* board = FindTail(leaderboard, "PopupLeaderboard/Panel");
    ASSERT_TRUE(board);
    EXPECT_EQ((*board)["kind"], "scroll view") << "the panel is taller than the room";
    ExpectWhole(ReadJson(out / "leaderboard-end.json"), "PopupLeaderboard/Panel/Change Name");
    EXPECT_TRUE(FindTail(ReadJson(out / "name.json"), "Name Panel/Dialog/Name Input"));
    ExpectWhole(ReadJson(out / "quests-end.json"), "DailyQuestInterface/Panel/Done");
    ExpectWhole(ReadJson(out / "profile-end.json"), "Tab_Profile/Main Page/Daily Quest");
    EXPECT_TRUE(FindTail(ReadJson(out / "quests-again.json"), "DailyQuestInterface/Panel/Done"));
}

// The play scene's popups in the same short room: scaled to fit the safe area, every control is
// clear of the notch and the home bar and no text falls under the readability size (22 units of
// the screen's own scale, not of the smaller one the popups take).
TEST(SafeArea, ThePlayPopupsFitAShortRoomAndStayReadable) {
    GameRun run;
    const std::filesystem::path out = run.dataDir();
    auto dump = [&](const char* name) { return " dump-ui " + (out / (std::string(name) + ".json")).string() + "\n"; };
    const std::string script =
        "0 wait-ui Tap To Start 30\n"
        "+0.3 tap-ui TapToStart/Settings\n"
        "+0.8" +
        dump("play-settings") +
        "+0 tap-ui PopupSetting/Panel/Close\n"
        "+0.8 tap 540 1200\n"
        "+0 wait-ui DeadPopup/Panel/No Thanks 15\n"
        "+2.5" +
        dump("continue") +
        "+0 tap-ui DeadPopup/Panel/No Thanks\n"
        "+2" +
        dump("results") + "+0 tap-ui PopupGameOver/Panel/Home\n";
    const Result r = run.Launch({"--no-render", "--size", "1280x720", "--safe-area", "0,72,0,54", "--input-script",
                                 run.WriteFile("walk.txt", script).string()});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    for (const char* name : {"play-settings", "continue", "results"}) {
        SCOPED_TRACE(name);
        const json ui = ReadJson(out / (std::string(name) + ".json"));
        ASSERT_TRUE(ui.is_object()) << r.log;
        Layout::CheckControls(ui);
        int texts = 0;
        for (const json& e : ui["elements"]) {
            if (!e["visible"].get<bool>() || e["kind"] != "text" || !e.contains("textSize")) continue;
            if (e.value("popup", "").empty()) continue;
            ++texts;
            EXPECT_GE(e["textSize"].get<double>(), 22 - 0.05) << e["path"];
        }
        EXPECT_GT(texts, 3);
    }
}

// A run resized to landscape, to a tall phone and back while the ball hops: it plays on to the end
// without a death and no frame of play allocates, the resizes' own included (the first run, with
// nothing else in its frames);
// at each size the HUD shows and nothing overlaps (the second run dumps the UI as it goes, which
// allocates in the driver).
TEST(LiveResize, ARunGoesOnThroughAResizeWithoutAllocating) {
    for (const bool dumps : {false, true}) {
        SCOPED_TRACE(dumps ? "with dumps" : "resizes only");
        GameRun run;
        run.WriteSong(EvenSong(3, 24, 0.5f));
        const std::filesystem::path out = run.dataDir();
        auto dump = [&](const char* name) {
            return dumps ? "+0.5 dump-ui " + (out / (std::string(name) + ".json")).string() + "\n" : std::string();
        };
        const std::string script = "2 resize 1920 1080\n" + dump("play-wide") + "+2 resize 1080 2400\n" +
                                   dump("play-tall") + "+2 resize 540 960\n" + dump("play-back");
        const Result r = run.Play({"--no-render", "--size", "540x960", "--autoplay", "perfect", "--max-seconds", "16",
                                   "--input-script", run.WriteFile("resize.txt", script).string()});
        ASSERT_EQ(r.exitCode, 0) << r.log;
        ASSERT_EQ(r.report["runs"].size(), 1u) << r.log;
        const json& s = r.report["runs"][0];
        EXPECT_EQ(s["finished"], true) << r.log;
        EXPECT_EQ(s["deaths"], 0);
        EXPECT_EQ(s["landings"], 23);
        if (!dumps) {
            // A resize lays every label out again at its new pixel size and rasterises its glyphs:
            // the layout cache and the glyph atlas draw on storage taken at start, so not even
            // the frames of the three resizes allocate.
            EXPECT_EQ(r.report["stats"]["allocatingPlayFrames"].get<int>(), 0) << r.report["stats"].dump();
            continue;
        }
        const std::array<std::pair<const char*, int>, 3> kDumps{
            {{"play-wide", 1920}, {"play-tall", 1080}, {"play-back", 540}}};
        for (const auto& [name, width] : kDumps) {
            SCOPED_TRACE(name);
            const json ui = ReadJson(out / (std::string(name) + ".json"));
            ASSERT_TRUE(ui.is_object()) << r.log;
            EXPECT_EQ(ui["screen"]["width"], width);
            EXPECT_TRUE(Shows(ui, "HUD/Progress/Star 3"));
            Layout::CheckControls(ui);
        }
    }
}

}  // namespace
}  // namespace E2e
