// The Back key closes what is on top: a script opens every popup and sub-page of the main menu
// (and the ball shop), presses Back on each and checks from the UI dumps that exactly that one
// closed, that what lay under it is still there, and that the quit question came up only where
// nothing else was open (the music tab's own rule).
#include <gtest/gtest.h>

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
    std::string shown;               // shows once opened, gone after Back
    std::vector<std::string> under;  // still shows after Back
    std::string afterBack;           // script lines between Back and the dump (a scene change)
};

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
        {"gift popup on arrival", "", "PopupDailyGift/Panel/Close", {kMusic}},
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
        {"profile: daily gift page",
         "tap-ui Tab Bar/Tab Button[1]\n+0.8 tap-ui Tab_Profile/Main Page/Daily Reward\n",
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

    std::string script = "0 wait-ui PopupDailyGift/Panel/Close 30\n+1 dump-ui " + (dumps / "0-open.json").string() +
                         "\n+0 key Back\n+1 dump-ui " + (dumps / "0-back.json").string() + "\n";
    for (size_t i = 1; i < cases.size(); ++i) {
        const std::string n = std::to_string(i);
        if (!cases[i].open.empty()) script += "+0.5 " + cases[i].open;
        script += "+1 dump-ui " + (dumps / (n + "-open.json")).string() + "\n+0 key Back\n" + cases[i].afterBack +
                  "+1 dump-ui " + (dumps / (n + "-back.json")).string() + "\n";
    }
    const Result r = run.Launch({"--no-render", "--language", "English", "--leaderboard", board.url(), "--input-script",
                                 run.WriteFile("back.txt", script).string()});
    ASSERT_EQ(r.exitCode, 0) << r.log;

    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        const json open = ReadJson(dumps / (std::to_string(i) + "-open.json"));
        const json back = ReadJson(dumps / (std::to_string(i) + "-back.json"));
        ASSERT_TRUE(open.is_object() && back.is_object()) << r.log;
        EXPECT_TRUE(Visible(open, cases[i].shown)) << "opened";
        EXPECT_FALSE(Visible(back, cases[i].shown)) << "closed by Back";
        for (const std::string& under : cases[i].under) EXPECT_TRUE(Visible(back, under)) << under;
        if (cases[i].shown != kQuit) {
            EXPECT_FALSE(Visible(open, kQuit));
            EXPECT_FALSE(Visible(back, kQuit)) << "Back closed something: no quit question";
        }
    }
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

}  // namespace
}  // namespace E2e
