// The Back key closes what is on top: a script opens every popup and sub-page of the main menu
// (and the ball shop), presses Back on each and checks from the UI dumps that exactly that one
// closed, that what lay under it is still there, and that the quit question came up only where
// nothing else was open (the music tab's own rule).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "e2e/BoardServer.h"
#include "e2e/GameRun.h"
#include "e2e/UiDumpQuery.h"

namespace E2e {
namespace {

using nlohmann::json;

bool EndsWith(const std::string& path, const std::string& tail) {
    return path.size() >= tail.size() && path.compare(path.size() - tail.size(), tail.size(), tail) == 0 &&
           (path.size() == tail.size() || path[path.size() - tail.size() - 1] == '/');
}

// Whether an element whose path ends with `tail` shows in the dump.
bool Visible(const json& dump, const std::string& tail) {
    for (const json& e : dump["elements"])
        if (EndsWith(e["path"].get<std::string>(), tail) && e["visible"].get<bool>()) return true;
    return false;
}

struct BackCase {
    std::string name;
    std::string open;                // script lines that open it (each ends with a newline)
    std::string shown;               // shows once opened, gone after Back (empty: nothing opened)
    std::vector<std::string> under;  // still shows after Back
    std::string afterBack;           // script lines between Back and the dump (a scene change)
    std::string appears = {};        // shows only after Back (what Back leads to)
};

// Each case opens its thing, is dumped, gets Back and is dumped again.
std::string BackScript(const std::vector<BackCase>& cases, const std::filesystem::path& dumps) {
    std::string script;
    for (size_t i = 0; i < cases.size(); ++i) {
        const std::string n = std::to_string(i);
        if (!cases[i].open.empty()) script += (i == 0 ? "0 " : "+0.5 ") + cases[i].open;
        script += "+1 dump-ui " + (dumps / (n + "-open.json")).string() + "\n+0 key Back\n" + cases[i].afterBack +
                  "+1 dump-ui " + (dumps / (n + "-back.json")).string() + "\n";
    }
    return script;
}

// After each Back exactly that thing is gone, what lay under it is still there and what it leads
// to has come; onEach checks more of each pair of dumps.
void CheckBackCases(const std::vector<BackCase>& cases, const std::filesystem::path& dumps, const Result& r,
                    const std::function<void(const BackCase&, const json&, const json&)>& onEach = {}) {
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        const json open = ReadJson(dumps / (std::to_string(i) + "-open.json"));
        const json back = ReadJson(dumps / (std::to_string(i) + "-back.json"));
        ASSERT_TRUE(open.is_object() && back.is_object()) << r.log;
        if (!cases[i].shown.empty()) {
            EXPECT_TRUE(Visible(open, cases[i].shown)) << "opened";
            EXPECT_FALSE(Visible(back, cases[i].shown)) << "closed by Back";
        }
        for (const std::string& under : cases[i].under) EXPECT_TRUE(Visible(back, under)) << under;
        if (!cases[i].appears.empty()) {
            EXPECT_FALSE(Visible(open, cases[i].appears)) << "before Back";
            EXPECT_TRUE(Visible(back, cases[i].appears)) << "after Back";
        }
        if (onEach) onEach(cases[i], open, back);
    }
}

const std::string kQuit = "PopupAskToQuit/Panel/Cancel";
const std::string kMusic = "Tab Music/Genre Bar/Search";
const std::string kProfileMain = "Tab_Profile/Main Page/Daily Reward";
const std::string kSettingMain = "Tab_Setting/Main Page/Sound";

TEST(BackKeyTest, BackClosesTheTopmostPopupOrPageAndOnlyThenAsksToQuit) {
    GameRun run;
    BoardServer board(run.dataDir().parent_path(), 3);  // the board loads, so its name panel can open
    ASSERT_FALSE(board.url().empty());
    run.SetPrefText("IS_1st_PLAYGAME", "False");  // a returning player: the menu comes first
    run.WaitingDailyGift();                       // the gift popup is up on arrival
    const std::filesystem::path dumps = run.dataDir() / "dumps";
    std::filesystem::create_directories(dumps);

    const std::vector<BackCase> cases = {
        {"gift popup on arrival", "wait-ui PopupDailyGift/Panel/Close 30\n", "PopupDailyGift/Panel/Close", {kMusic}},
        {"quests popup on the music tab",
         "tap-ui Main Menu/Daily Quests\n",
         "DailyQuestInterface/Panel/Close",
         {kMusic}},
        // Opened, closed and opened again: the second opening answers Back as the first did.
        {"quests popup again", "tap-ui Main Menu/Daily Quests\n", "DailyQuestInterface/Panel/Close", {kMusic}},
        {"ball shop",
         "tap-ui Main Menu/Ball Shop\n+0 wait-ui Ball Shop/Top Bar/Close 30\n",
         "Ball Shop/Top Bar/Close",
         {kMusic},
         "+0 wait-ui Main Menu/Tab Bar 30\n"},
        // The gift still waits (the badge marks the profile tab button): the button opens it over the tab.
        {"gift popup from the profile tab button",
         "tap-ui Tab Bar/Tab Button[1]\n",
         "PopupDailyGift/Panel/Close",
         {kProfileMain}},
        {"profile: daily gift page",
         "tap-ui Tab_Profile/Main Page/Daily Reward\n",
         "Tab_Profile/Daily Reward Page/Daily Rewards",
         {kProfileMain}},
        {"profile: player card",
         "tap-ui Tab_Profile/Main Page/Player Card\n",
         "Tab_Profile/Second Page/Name",
         {kProfileMain}},
        {"profile: quests popup",
         "tap-ui Tab_Profile/Main Page/Daily Quest\n",
         "DailyQuestInterface/Panel/Close",
         {kProfileMain}},
        {"profile: leaderboard popup",
         "tap-ui Tab_Profile/Main Page/Leaderboard\n",
         "PopupLeaderboard/Panel/Close",
         {kProfileMain}},
        // The name panel sits over the leaderboard: Back closes the panel, then the popup.
        {"leaderboard: name panel",
         "tap-ui Tab_Profile/Main Page/Leaderboard\n+0 wait-ui PopupLeaderboard/Panel/Change Name 30\n+0.5 tap-text "
         "Change name\n",
         "Name Panel/Dialog/Name Input",
         {"PopupLeaderboard/Panel/Close", kProfileMain}},
        {"leaderboard under the name panel", "", "PopupLeaderboard/Panel/Close", {kProfileMain}},
        {"settings: language page",
         "tap-ui Tab Bar/Tab Button[3]\n+0.8 tap-ui Tab_Setting/Main Page/Language\n",
         "Tab_Setting/Language Page/Languages",
         {kSettingMain}},
        {"settings: audio timing page",
         "tap-ui Tab_Setting/Main Page/Audio Timing\n",
         "Tab_Setting/Timing Page/Tap Area",
         {kSettingMain}},
        {"settings: help page",
         "tap-ui Tab_Setting/Main Page/Help\n",
         "Tab_Setting/Help Page/Picture/Ball",
         {kSettingMain}},
        {"settings: legal notice page",
         "tap-ui Tab_Setting/Main Page/Legal Notice\n",
         "Tab_Setting/Notice Page/Scroll View",
         {kSettingMain}},
        // With nothing open the tab's own rule: the quit question on the music tab, closed by Back.
        {"quit question", "tap-ui Tab Bar/Tab Button[0]\n+0.8 key Back\n", kQuit, {kMusic}},
    };

    const std::string script = BackScript(cases, dumps);
    const Result r = run.Launch({"--no-render", "--language", "English", "--leaderboard", board.url(), "--input-script",
                                 run.WriteFile("back.txt", script).string()});
    ASSERT_EQ(r.exitCode, 0) << r.log;

    CheckBackCases(cases, dumps, r, [](const BackCase& c, const json& open, const json& back) {
        if (c.shown == kQuit) return;
        EXPECT_FALSE(Visible(open, kQuit));
        EXPECT_FALSE(Visible(back, kQuit)) << "Back closed something: no quit question";
    });
    // The quit question came up once, for the last Back on the bare music tab.
    int quitShown = 0;
    for (const json& p : r.report["popups"]) quitShown += p["name"] == "PopupAskToQuit" ? 1 : 0;
    EXPECT_EQ(quitShown, 1);
    EXPECT_EQ(r.report["scenes"].back(), "Main Menu");
    // The console keeps to the lines a developer needs once per event: no traced values.
    for (const char* noise : {"\nupdate UI\n", "\nios = ", "\nandroid = "})
        EXPECT_EQ(r.log.find(noise), std::string::npos) << noise;
    EXPECT_FALSE(std::regex_search(r.log, std::regex("(^|\n)[0-9]+\\.[0-9]+\n"))) << "a bare number line";
}

const std::string kOverlay = "TapToStart/Tap To Start";

// The play scene answers Back by the same rule: the in-play settings and the popups opened from
// them close one at a time, Back while the ball runs pauses, the continue offer declines (the
// results follow, no ad), the results go home, and the overlay with nothing open leaves the run.
TEST(BackKeyTest, InPlayBackClosesThePopupOnTopPausesDeclinesAndGoesHome) {
    GameRun run;  // a new player: the first start plays the tutorial song
    const std::filesystem::path dumps = run.dataDir() / "dumps";
    std::filesystem::create_directories(dumps);
    const std::string menuPopup = "In-Play Settings/PopupSettingMenu/Panel/Close";
    const std::vector<BackCase> cases = {
        {"in-play settings",
         "wait-ui Tap To Start 30\n+0.3 tap-ui TapToStart/Settings\n",
         "PopupSetting/Panel/Title",
         {kOverlay}},
        // The language picker lies over the settings menu: Back closes the picker, then the menu.
        {"language picker",
         "tap-ui TapToStart/Settings\n+0.8 tap-ui PopupSetting/Panel/Row[2]/Button\n+0.8 tap-ui "
         "PopupSettingMenu/Panel/Row[2]/Button\n",
         "PopupSettingMenu/Select Language/English",
         {menuPopup, kOverlay}},
        {"settings menu under the picker", "", menuPopup, {kOverlay}},
        // How to play takes the menu's place at once.
        {"how to play",
         "tap-ui TapToStart/Settings\n+0.8 tap-ui PopupSetting/Panel/Row[2]/Button\n+0.8 tap-ui "
         "PopupSettingMenu/Panel/Row[4]/Button\n",
         "In-Play Settings/PopupTutorial/Panel",
         {kOverlay}},
        {"pause while the ball runs", "tap 540 1200\n", "", {}, "", kOverlay},
        {"continue offer",
         "tap 540 1200\n+0 wait-ui DeadPopup/Panel/Continue 20\n",
         "DeadPopup/Panel/Continue",
         {},
         "+0 wait-ui PopupGameOver/Panel/Home 20\n",
         "PopupGameOver/Panel/Home"},
        {"results", "", "PopupGameOver/Panel/Home", {}, "+0 wait-ui Main Menu/Tab Bar 30\n", kMusic},
        // A song started from the menu: Back on its overlay, before the run, leaves it.
        {"overlay with nothing open",
         "tap-ui Top_Music/Card/Play\n+0 wait-ui TapToStart/Settings 30\n",
         kOverlay,
         {},
         "+0 wait-ui Main Menu/Tab Bar 30\n",
         kMusic},
    };
    const Result r = run.Launch({"--no-render", "--language", "English", "--input-script",
                                 run.WriteFile("back.txt", BackScript(cases, dumps)).string()});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    CheckBackCases(cases, dumps, r);

    // Paused, not over: the score stands and the overlay waits for a tap.
    const json running = ReadJson(dumps / "4-open.json"), paused = ReadJson(dumps / "4-back.json");
    EXPECT_FALSE(Visible(running, kOverlay));
    EXPECT_FALSE(Visible(paused, "DeadPopup/Panel/Continue"));

    std::vector<std::string> scenes;
    for (const json& s : r.report["scenes"])
        if (s != "LoadingScreen") scenes.push_back(s);
    EXPECT_EQ(scenes, (std::vector<std::string>{"SplashScreen", "InGame", "Main Menu", "InGame", "Main Menu"}));
    // Declined by Back: no ad, no revive; the results' Back is their home.
    int revives = 0, homes = 0;
    for (const json& e : r.report["events"]) {
        const std::string name = e["name"];
        revives += name.find("Revive") != std::string::npos ? 1 : 0;
        homes += name == "Button_Click_EndGame_BackHome" ? 1 : 0;
    }
    EXPECT_EQ(revives, 0);
    EXPECT_EQ(homes, 1);
    std::vector<std::string> popups;
    for (const json& p : r.report["popups"]) popups.push_back(p["name"]);
    EXPECT_EQ(std::count(popups.begin(), popups.end(), "DeadPopup"), 1);
    EXPECT_EQ(std::count(popups.begin(), popups.end(), "PopupGameOver"), 1);
    EXPECT_EQ(std::count(popups.begin(), popups.end(), "PopupAskToQuit"), 0);
}

}  // namespace
}  // namespace E2e
