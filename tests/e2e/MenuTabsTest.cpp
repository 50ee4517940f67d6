// The profile and settings tabs driven from outside: an input script walks every page of both tabs
// with the tab buttons, the pages' own buttons, their Back buttons and the Back key, and the UI
// dumps show each page where the player would see it.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "e2e/GameRun.h"

namespace E2e {
namespace {

nlohmann::json ReadDump(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return nlohmann::json::parse(s.str(), nullptr, false);
}

bool EndsWith(const std::string& path, const std::string& tail) {
    return path.size() >= tail.size() && path.compare(path.size() - tail.size(), tail.size(), tail) == 0 &&
           (path.size() == tail.size() || path[path.size() - tail.size() - 1] == '/');
}

// Whether an element whose path ends with `tail` is visible in the dump.
bool Visible(const nlohmann::json& dump, const std::string& tail) {
    for (const auto& e : dump["elements"])
        if (EndsWith(e["path"].get<std::string>(), tail) && e["visible"].get<bool>()) return true;
    return false;
}

bool ShowsText(const nlohmann::json& dump, const std::string& text) {
    for (const auto& e : dump["elements"])
        if (e["visible"].get<bool>() && e.contains("text") && e["text"] == text) return true;
    return false;
}

int VisibleUnder(const nlohmann::json& dump, const std::string& parent) {
    int n = 0;
    for (const auto& e : dump["elements"]) {
        const std::string path = e["path"];
        const size_t at = path.find(parent + "/");
        if (at != std::string::npos && path.find('/', at + parent.size() + 1) == std::string::npos &&
            e["visible"].get<bool>())
            ++n;
    }
    return n;
}

struct PageCheck {
    const char* dump;
    const char* shown;               // a page element that must be visible
    const char* hidden;              // one that must not be (may be empty)
    std::vector<std::string> texts;  // texts on screen
};

TEST(MenuTabsTest, AScriptVisitsEveryPageOfTheProfileAndSettingsTabs) {
    GameRun run;
    run.SetPrefText("IS_1st_PLAYGAME", "False");  // straight to the menu, not the first-run play
    const std::filesystem::path out = run.dataDir();
    auto dump = [&](const char* name) { return "+0.8 dump-ui " + (out / name).string() + "\n"; };
    const std::string script =
        "0 wait-ui Main Menu/Tab Bar 30\n"
        "+0.5 tap-ui Tab Bar/Tab Button[1]\n" +
        dump("profile.json") + "+0 tap-ui Tab_Profile/Main Page/Daily Reward\n" + dump("profile-daily.json") +
        "+0 tap-ui Daily Reward Page/Title/Back\n"
        "+0.8 tap-ui Tab_Profile/Main Page/Player Card\n" +
        dump("profile-card.json") + "+0 tap-ui Second Page/Title/Back\n" + dump("profile-back.json") +
        "+0 tap-ui Tab Bar/Tab Button[3]\n" + dump("setting.json") + "+0 tap-ui Tab_Setting/Main Page/Language\n" +
        dump("setting-language.json") +
        "+0 key Escape\n"
        "+0.8 tap-ui Tab_Setting/Main Page/Help\n" +
        dump("setting-help.json") +
        "+0 tap-ui Help Page/Title/Back\n"
        "+0.8 tap-ui Tab_Setting/Main Page/Legal Notice\n" +
        dump("setting-notice.json") +
        "+0 key Back\n"
        "+0.8 tap-ui Tab_Setting/Main Page/Audio Timing\n" +
        dump("setting-timing.json") + "+0 key Escape\n" + dump("setting-back.json") +
        "+0 tap-ui Tab_Setting/Main Page/Sound\n" + dump("setting-sound-off.json");
    const std::filesystem::path file = run.WriteFile("tabs.txt", script);
    const Result r = run.Launch({"--no-render", "--language", "English", "--input-script", file.string()});
    ASSERT_EQ(r.exitCode, 0) << r.log;

    const PageCheck pages[] = {
        {"profile.json",
         "Tab_Profile/Main Page/Daily Reward",
         "Tab_Profile/Main Page/Challenge",  // nothing behind it in this build, like the fan page
         {"Daily gift", "Leaderboard"}},
        {"profile-daily.json", "Tab_Profile/Daily Reward Page/Daily Rewards", "Tab_Profile/Main Page", {"Daily gift"}},
        {"profile-card.json",
         "Tab_Profile/Second Page/Name",
         "Tab_Profile/Main Page",
         {"Three-star songs", "Songs played"}},
        {"profile-back.json", "Tab_Profile/Main Page", "Tab_Profile/Second Page", {"Daily quests"}},
        {"setting.json",
         "Tab_Setting/Main Page/Sound",
         "Tab_Setting/Main Page/Policy",
         {"Sound", "Vibration", "Reduced flashing", "High contrast tiles", "Audio timing", "On", "English"}},
        {"setting-language.json",
         "Tab_Setting/Language Page/Languages",
         "Tab_Setting/Main Page",
         {"English", "Tiếng Việt", "日本語", "한국어", "繁體中文", "فارسی", "हिन्दी"}},
        {"setting-help.json",
         "Tab_Setting/Help Page/Picture/Ball",
         "Tab_Setting/Language Page",
         {"How to play", "Tap to start: the ball hops from tile to tile on the beat."}},
        {"setting-notice.json",
         "Tab_Setting/Notice Page/Scroll View",
         "Tab_Setting/Help Page",
         {"Legal notice", "== SDL2 =="}},
        {"setting-timing.json",
         "Tab_Setting/Timing Page/Tap Area",
         "Tab_Setting/Notice Page",
         {"Audio timing", "Start", "Reset", "Offset: 0 ms"}},
        {"setting-back.json", "Tab_Setting/Main Page/Sound", "Tab_Setting/Timing Page", {"Sound"}},
        {"setting-sound-off.json", "Tab_Setting/Main Page/Sound", "", {"Off"}},
    };
    for (const PageCheck& p : pages) {
        const nlohmann::json d = ReadDump(out / p.dump);
        ASSERT_TRUE(d.is_object()) << p.dump << "\n" << r.log;
        EXPECT_TRUE(Visible(d, p.shown)) << p.dump << ": " << p.shown;
        if (*p.hidden) {
            EXPECT_FALSE(Visible(d, p.hidden)) << p.dump << ": " << p.hidden;
        }
        for (const std::string& text : p.texts) EXPECT_TRUE(ShowsText(d, text)) << p.dump << ": " << text;
    }
    // The language page shows its sixteen lines; the template is hidden.
    EXPECT_EQ(VisibleUnder(ReadDump(out / "setting-language.json"), "Language Page/Languages"), 16);
    // The sound switch was stored off.
    EXPECT_EQ(r.report["prefs"]["User_Setting_Sound"], "False") << r.report["prefs"].dump(2);
}

// The notices are assembled from the installed packages; this keeps the list of parts honest: the
// package of every library the game binary loads directly has its notice (the C and C++ runtimes
// of the system aside).
std::string Output(const std::string& command) {
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[512];
        while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
        ::pclose(pipe);
    }
    return out;
}

TEST(ThirdPartyNotices, NameThePackageOfEveryLibraryTheGameLinks) {
    std::ifstream in(std::string(BB_ASSETS_DIR) + "/legal/third_party_notices.txt", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const std::string notices = text.str();
    ASSERT_FALSE(notices.empty());
    const std::string dynamic = Output(std::string("readelf -d '") + BB_GAME_BINARY + "' 2>/dev/null");
    if (dynamic.empty()) GTEST_SKIP() << "readelf is not installed";
    int checked = 0;
    for (size_t at = dynamic.find("Shared library: ["); at != std::string::npos;
         at = dynamic.find("Shared library: [", at + 1)) {
        const size_t start = at + 17, end = dynamic.find(']', start);
        const std::string soname = dynamic.substr(start, end - start);
        if (soname.starts_with("libc.so") || soname.starts_with("libm.so") || soname.starts_with("libstdc++") ||
            soname.starts_with("libgcc_s") || soname.starts_with("libasan") || soname.starts_with("libubsan") ||
            soname.starts_with("libtsan"))
            continue;
        const std::string owner = Output("dpkg-query -S '*/" + soname + "' 2>/dev/null");
        const std::string package = owner.substr(0, owner.find_first_of(":, \n"));
        ASSERT_FALSE(package.empty()) << soname;
        EXPECT_NE(notices.find("(" + package + " "), std::string::npos) << soname << " from " << package;
        ++checked;
    }
    EXPECT_GE(checked, 8);
}

}  // namespace
}  // namespace E2e
