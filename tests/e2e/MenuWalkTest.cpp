// A script walks the main menu of the real game the way a player's finger would: every tab button,
// the currency bar's add buttons, the quit question (Back key, then its no-answer), a favourite
// heart, a filter chip, a drag of the song list and a search typed into it. After each step the UI
// dump, the notices and the analytics events of that step are checked.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/GameRun.h"
#include "e2e/UiDumpQuery.h"

namespace E2e {
namespace {

using nlohmann::json;

const std::string kMenu = "Menu Canvas/Safe Area/Main Menu/";
const std::string kSongs = kMenu + "Tabs/Tab Music/Scroll View/Content/";
const std::string kQuit = "Menu Canvas/Safe Area/PopupAskToQuit/";

// Names of the song cells on screen, top to bottom.
std::vector<std::string> ShownSongs(const json& dump) { return E2e::ShownSongs(dump, kSongs); }

struct Step {
    std::string action;                // the script line after the time
    std::vector<std::string> events;   // analytics events this step logs, in order
    std::vector<std::string> notices;  // notices it shows
    std::function<void(const json& dump, const json& before)> check;
};

// The tab button showing a caption is the one marked as current.
std::function<void(const json&, const json&)> TabShown(int tab, bool musicShown) {
    return [tab, musicShown](const json& dump, const json&) {
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(Shows(dump, kMenu + "Tab Bar/Tab Button[" + std::to_string(i) + "]/Marker"), i == tab) << i;
        EXPECT_EQ(Shows(dump, kMenu + "Tabs/Tab Music/Genre Bar/Search"), musicShown);
    };
}

TEST(MenuWalkTest, EveryMenuControlAnswersAScriptedFinger) {
    GameRun run;
    run.SetPrefText("IS_1st_PLAYGAME", "False");  // a returning player: the menu comes first
    const std::filesystem::path dumps = run.dataDir() / "dumps";
    std::filesystem::create_directories(dumps);

    const std::vector<Step> steps = {
        {"tap-text Profile", {"Button_Click_Menu_Tab_Profile"}, {}, TabShown(1, false)},
        {"tap-text Settings", {"Button_Click_Menu_Tab_Setting"}, {}, TabShown(3, false)},
        {"tap-text Shop", {"Button_Click_Menu_Tab_Shop"}, {}, TabShown(2, false)},
        {"tap-text Music", {"Button_Click_Menu_Tab_Music"}, {}, TabShown(0, true)},
        // The add buttons open the shop on its coin or gem page.
        {"tap-ui Top Bar/Pill[0]/Add", {"Button_Click_Menu_Tab_Shop", "Button_Click_Add_Coin"}, {}, TabShown(2, false)},
        {"tap-text Music", {"Button_Click_Menu_Tab_Music"}, {}, TabShown(0, true)},
        {"tap-ui Top Bar/Pill[1]/Add", {"Button_Click_Menu_Tab_Shop", "Button_Click_Add_Gem"}, {}, TabShown(2, false)},
        // A plain finger on the music tab button's place in the bar.
        {"tap 135 1825", {"Button_Click_Menu_Tab_Music"}, {}, TabShown(0, true)},
        {"key Back",
         {},
         {},
         [](const json& dump, const json&) {
             const json* cancel = Find(dump, kQuit + "Panel/Cancel");
             ASSERT_NE(cancel, nullptr);
             EXPECT_TRUE((*cancel)["visible"].get<bool>());
             EXPECT_TRUE((*cancel)["interactable"].get<bool>());
             EXPECT_EQ((*cancel)["popup"], "PopupAskToQuit");
             EXPECT_EQ((*Find(dump, kQuit + "Panel/Question"))["text"], "Do you really want to quit?");
         }},
        // The popup's no-answer.
        {"tap-text Cancel",
         {},
         {},
         [](const json& dump, const json&) {
             EXPECT_FALSE(Shows(dump, kQuit + "Panel/Cancel"));
             EXPECT_TRUE(Shows(dump, kMenu + "Tabs/Tab Music/Genre Bar/Search"));
         }},
        {"tap-ui UI_Song_Item[0]/Body/Favorite",
         {},
         {"Added to favorites"},
         [](const json& dump, const json& before) {
             const std::string heart = kSongs + "UI_Song_Item[0]/Body/Favorite/Heart";
             ASSERT_NE(Find(dump, heart), nullptr);
             EXPECT_NE((*Find(dump, heart))["text"], (*Find(before, heart))["text"]) << "the heart fills";
         }},
        {"tap-text Favorite",
         {"Button_Click_Menu_Select_Gender_Favorite"},
         {},
         [](const json& dump, const json& before) {
             const std::vector<std::string> all = ShownSongs(before);
             ASSERT_FALSE(all.empty());
             EXPECT_EQ(ShownSongs(dump), std::vector<std::string>{all.front()}) << "only the favourite is listed";
         }},
        {"tap-text All",
         {"Button_Click_Menu_Select_Gender_All"},
         {},
         [](const json& dump, const json&) { EXPECT_GE(ShownSongs(dump).size(), 3u); }},
        // A finger drags the list up: its content follows.
        {"drag 540 1500 540 900 0.3",
         {},
         {},
         [](const json& dump, const json& before) {
             const std::string content = kMenu + "Tabs/Tab Music/Scroll View/Content";
             ASSERT_TRUE(Find(dump, content) && Find(before, content));
             EXPECT_LT((*Find(dump, content))["rect"]["y"].get<float>(),
                       (*Find(before, content))["rect"]["y"].get<float>() - 300);
         }},
        {"tap-ui Genre Bar/Search", {}, {}, [](const json&, const json&) {}},
        {"type Neon",
         {},
         {},
         [](const json& dump, const json&) {
             EXPECT_EQ((*Find(dump, kMenu + "Tabs/Tab Music/Genre Bar/Search"))["text"], "Neon");
         }},
        {"key Return",
         {},
         {},
         [](const json& dump, const json&) {
             const std::vector<std::string> shown = ShownSongs(dump);
             ASSERT_FALSE(shown.empty());
             for (const std::string& name : shown) EXPECT_NE(name.find("Neon"), std::string::npos) << name;
         }},
    };

    std::string script = "0 wait-ui Main Menu/Tab Bar 30\n+0.5 dump-ui " + (dumps / "0.json").string() + "\n";
    for (size_t i = 0; i < steps.size(); ++i)
        script += "+0.2 " + steps[i].action + "\n+0.8 dump-ui " + (dumps / (std::to_string(i + 1) + ".json")).string() +
                  "\n";
    const Result r = run.Launch({"--no-render", "--input-script", run.WriteFile("walk.txt", script).string()});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    ASSERT_TRUE(r.report.is_object()) << r.log;
    EXPECT_EQ(r.report["scenes"].back(), "Main Menu");

    json before = ReadJson(dumps / "0.json");
    ASSERT_TRUE(before.is_object());
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(steps[i].action);
        const json dump = ReadJson(dumps / (std::to_string(i + 1) + ".json"));
        ASSERT_TRUE(dump.is_object());
        const double from = before["time"], to = dump["time"];
        auto during = [&](const char* list, const char* key) {
            std::vector<std::string> out;
            for (const json& e : r.report[list])
                if (e["time"].get<double>() > from && e["time"].get<double>() <= to) out.push_back(e[key]);
            return out;
        };
        EXPECT_EQ(during("events", "name"), steps[i].events);
        EXPECT_EQ(during("notices", "text"), steps[i].notices);
        steps[i].check(dump, before);
        before = dump;
    }
    // The quit question came up once; each of the eight tab changes clicked, nothing else did.
    ASSERT_EQ(r.report["popups"].size(), 1u);
    EXPECT_EQ(r.report["popups"][0]["name"], "PopupAskToQuit");
    EXPECT_EQ(r.report["sounds"], json({{"Button_Click", 8}}));
}

}  // namespace
}  // namespace E2e
