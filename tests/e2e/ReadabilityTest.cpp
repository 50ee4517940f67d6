// Every text the player can reach is readable and every control can be reached, in every language
// and at every screen shape: a new player's first start walks the play scene (the tap-to-start
// overlay, the in-play settings and their menu, the continue offer, the results), the loading
// screen, the day's gift, every menu tab and page (the song list scrolled to its end, with no
// favourites and with no matches among them), the daily quests and leaderboard popups, the waiting
// and no-video panels of a video that never comes (the ad stand-in has none: --ads never), the quit
// question and the ball shop. Each popup is opened twice, as a second opening may show what a first
// one does not. Each screen's UI dump is checked:
// - every shown text is at least 11 points at the reference scale (the 1080-wide layout on the
//   540-point window: 22 canvas units, the same at every shape under the expand rule) and stands at
//   least 4.5:1 against the colour behind it;
// - no two controls overlap unless one is on a popup above the other;
// - every control is inside the screen and clear of the tab bar, or inside a scroll view that
//   brings it in (the walk scrolls the song list to its last row and opens the last settings row,
//   the legal notice).
// The sixteen languages run at 540×960; English and Persian (right to left) at seven more shapes:
// tall phones, tablets both ways round and landscape windows, and at three with a notch and a home
// bar, where no control may stand under either (the in-play popups and the results included).
// One test case per run, so ctest spreads them over the cores.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "e2e/GameRun.h"
#include "e2e/LayoutChecks.h"

namespace E2e {
namespace {

using nlohmann::json;

constexpr double kMinTextSize = 22;  // canvas units
constexpr double kMinContrast = 4.5;

struct Screen {
    const char* dump;  // file name, and the step that writes it
    const char* root;  // an element the screen shows, so a walk gone astray cannot pass unseen
};

// The walk: each screen is dumped once it has settled.
constexpr std::array<Screen, 29> kScreens{{
    {"play", "TapToStart/Tap To Start"},
    {"play-settings", "PopupSetting/Panel/Title"},
    {"play-settings-menu", "PopupSettingMenu/Panel/Title"},
    {"continue", "DeadPopup/Panel/Title"},
    {"results", "PopupGameOver/Panel/Score"},
    {"loading", "Loading Screen/Loading"},
    {"gift", "PopupDailyGift/Panel/Claim"},
    {"music", "Tab Music/Genre Bar/Search"},
    {"music-end", "Tab Music/Scroll View"},
    {"no-favourites", "Tab Music/Scroll View/Content/Empty Note"},
    {"no-matches", "Tab Music/Scroll View/Content/Empty Note"},
    {"quests", "DailyQuestInterface/Panel/Quests/ItemDailyQuestUI[0]/Title"},
    {"quests-again", "DailyQuestInterface/Panel/Quests/ItemDailyQuestUI[0]/Title"},
    {"profile", "Tab_Profile/Main Page/Daily Reward"},
    {"profile-daily", "Tab_Profile/Daily Reward Page/Daily Rewards"},
    {"profile-card", "Tab_Profile/Second Page/Name"},
    {"leaderboard", "PopupLeaderboard/Panel/Close"},
    {"leaderboard-again", "PopupLeaderboard/Panel/Close"},
    {"video-waiting", "Popup Loading Ads/Root/Waiting/Text"},
    {"no-video", "Popup Loading Ads/Root/No Video/Text"},
    {"shop", "Main Menu/Tabs/Tab_Shop"},
    {"setting", "Tab_Setting/Main Page/Sound"},
    {"setting-language", "Tab_Setting/Language Page/Languages"},
    {"setting-help", "Tab_Setting/Help Page/Picture/Ball"},
    {"setting-notice", "Tab_Setting/Notice Page/Scroll View"},
    {"setting-timing", "Tab_Setting/Timing Page/Tap Area"},
    {"quit", "PopupAskToQuit/Panel/Cancel"},
    {"quit-again", "PopupAskToQuit/Panel/Cancel"},
    {"ball-shop", "Shop Canvas"},
}};

// Between the dumps, the moves that reach the next screen.
std::string Walk(const std::filesystem::path& out) {
    auto dump = [&](const char* name) { return " dump-ui " + (out / (std::string(name) + ".json")).string() + "\n"; };
    return "0 wait-ui Tap To Start 30\n+0.3" + dump("play") +
           "+0 tap-ui TapToStart/Settings\n"
           "+0.8" +
           dump("play-settings") +
           "+0 tap-ui PopupSetting/Panel/Row[2]/Button\n"
           "+0.8" +
           dump("play-settings-menu") +
           "+0 tap-ui PopupSettingMenu/Panel/Close\n"
           "+0.8 tap 540 1200\n"
           "+0 wait-ui DeadPopup/Panel/No Thanks 15\n"
           "+2.5" +
           dump("continue") +
           "+0 tap-ui DeadPopup/Panel/No Thanks\n"
           "+2" +
           dump("results") +
           "+0 tap-ui PopupGameOver/Panel/Home\n"
           "+0.3" +
           dump("loading") +
           "+0 wait-ui PopupDailyGift/Panel/Claim 30\n"
           "+0.8" +
           dump("gift") +
           "+0 tap-ui PopupDailyGift/Panel/Claim\n"
           "+1.5 tap-ui PopupDailyGift/Panel/Close\n"
           "+1" +
           dump("music") +
           // To the list's end: its last row shows in the list, above the tab bar.
           "+0 drag 540 1500 540 300 0.2\n"
           "+0.3 drag 540 1500 540 300 0.2\n"
           "+0.3 drag 540 1500 540 300 0.2\n"
           "+0.3 drag 540 1500 540 300 0.2\n"
           "+0.3 drag 540 1500 540 300 0.2\n"
           "+0.3 drag 540 1500 540 300 0.2\n"
           "+1.5" +
           dump("music-end") +
           "+0 tap-ui Genre Container/Favorite\n"
           "+0.8" +
           dump("no-favourites") +
           "+0 tap-ui Genre Container/All\n"
           "+0.5 tap-ui Genre Bar/Search\n"
           "+0.2 type zzqx\n"
           "+0.2 key Return\n"
           "+0.8" +
           dump("no-matches") +
           "+0 tap-ui Main Menu/Daily Quests\n"
           "+0.8" +
           dump("quests") +
           "+0 tap-ui DailyQuestInterface/Panel/Close\n"
           "+0.8 tap-ui Main Menu/Daily Quests\n"
           "+0.8" +
           dump("quests-again") +
           "+0 tap-ui DailyQuestInterface/Panel/Close\n"
           "+0.8 tap-ui Tab Bar/Tab Button[1]\n"
           "+0.8" +
           dump("profile") +
           "+0 tap-ui Tab_Profile/Main Page/Daily Reward\n"
           "+0.8" +
           dump("profile-daily") +
           "+0 tap-ui Daily Reward Page/Title/Back\n"
           "+0.8 tap-ui Tab_Profile/Main Page/Player Card\n"
           "+0.8" +
           dump("profile-card") +
           "+0 tap-ui Second Page/Title/Back\n"
           "+0.8 tap-ui Tab_Profile/Main Page/Leaderboard\n"
           "+1" +
           dump("leaderboard") +
           "+0 tap-ui PopupLeaderboard/Panel/Close\n"
           "+0.8 tap-ui Tab_Profile/Main Page/Leaderboard\n"
           "+1" +
           dump("leaderboard-again") +
           "+0 tap-ui PopupLeaderboard/Panel/Close\n"
           "+0.8 tap-ui Tab_Profile/Main Page/Free Gems\n"
           "+1" +
           dump("video-waiting") +
           "+0 wait-ui Popup Loading Ads/Root/No Video/Close 10\n"
           "+0.8" +
           dump("no-video") +
           "+0 tap-ui Popup Loading Ads/Root/No Video/Close\n"
           "+0.8 tap-ui Tab Bar/Tab Button[2]\n"
           "+0.8" +
           dump("shop") +
           "+0 tap-ui Tab Bar/Tab Button[3]\n"
           "+0.8" +
           dump("setting") +
           "+0 tap-ui Tab_Setting/Main Page/Language\n"
           "+0.8" +
           dump("setting-language") +
           "+0 key Escape\n"
           "+0.8 tap-ui Tab_Setting/Main Page/Help\n"
           "+0.8" +
           dump("setting-help") +
           "+0 tap-ui Help Page/Title/Back\n"
           "+0.8 tap-ui Tab_Setting/Main Page/Legal Notice\n"
           "+0.8" +
           dump("setting-notice") +
           "+0 key Back\n"
           "+0.8 tap-ui Tab_Setting/Main Page/Audio Timing\n"
           "+0.8" +
           dump("setting-timing") +
           "+0 key Escape\n"
           "+0.8 tap-ui Tab Bar/Tab Button[0]\n"
           "+0.8 key Back\n"
           "+0.8" +
           dump("quit") +
           "+0 tap-ui PopupAskToQuit/Panel/Cancel\n"
           "+0.8 key Back\n"
           "+0.8" +
           dump("quit-again") +
           "+0 tap-ui PopupAskToQuit/Panel/Cancel\n"
           "+0.8 tap-ui Main Menu/Ball Shop\n"
           "+0 wait-ui Shop Canvas 20\n"
           "+1" +
           dump("ball-shop");
}

json ReadJson(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return json::parse(s.str(), nullptr, false);
}

struct Rgba {
    double r, g, b, a;
};

Rgba Parse(const std::string& hex) {
    auto at = [&](size_t i) { return std::stoi(hex.substr(1 + 2 * i, 2), nullptr, 16) / 255.0; };
    return {at(0), at(1), at(2), at(3)};
}

Rgba Over(Rgba top, Rgba below) {
    auto mix = [&](double t, double b) { return t * top.a + b * (1 - top.a); };
    return {mix(top.r, below.r), mix(top.g, below.g), mix(top.b, below.b), 1};
}

double Luminance(Rgba c) {
    auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

// The text's colour laid over what is behind it (itself over black where nothing covers the
// point), against that background.
double Contrast(const std::string& text, const std::string& behind) {
    const Rgba back = Over(Parse(behind), {0, 0, 0, 1});
    const double a = Luminance(Over(Parse(text), back)), b = Luminance(back);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// Icon-font glyphs (the Private Use Area) are pictures, not text.
bool IsIcon(const std::string& text) {
    for (size_t i = 0; i < text.size(); i += 3) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (i + 3 > text.size() || !(lead == 0xEE || (lead == 0xEF && static_cast<unsigned char>(text[i + 1]) <= 0xA3)))
            return false;
    }
    return !text.empty();
}

bool ShownTail(const json& dump, const std::string& tail) {
    for (const json& e : dump["elements"]) {
        const std::string path = e["path"];
        if (e["visible"].get<bool>() && path.ends_with(tail) &&
            (path.size() == tail.size() || path[path.size() - tail.size() - 1] == '/'))
            return true;
    }
    return false;
}

struct WalkCase {
    const char* language;
    const char* size;                // --size; null: the default 540×960 window
    const char* safeArea = nullptr;  // --safe-area L,T,R,B: a simulated notch and home bar
};

void PrintTo(const WalkCase& c, std::ostream* os) {
    *os << c.language << " " << (c.size ? c.size : "540x960");
    if (c.safeArea) *os << " safe area " << c.safeArea;
}

class ReadabilityTest : public ::testing::TestWithParam<WalkCase> {};

TEST_P(ReadabilityTest, EveryReachedTextIsLargeEnoughAndStandsOutFromWhatIsBehindIt) {
    GameRun run;  // a new player: the first start goes straight into the play scene
    run.WaitingDailyGift();
    const std::filesystem::path out = run.dataDir();
    std::vector<std::string> options{"--no-render",
                                     "--language",
                                     GetParam().language,
                                     "--ads",
                                     "never",
                                     "--input-script",
                                     run.WriteFile("walk.txt", Walk(out)).string()};
    if (GetParam().size) options.insert(options.end(), {"--size", GetParam().size});
    if (GetParam().safeArea) options.insert(options.end(), {"--safe-area", GetParam().safeArea});
    const Result r = run.Launch(options);
    ASSERT_EQ(r.exitCode, 0) << r.log;

    int checked = 0;
    for (const Screen& screen : kScreens) {
        SCOPED_TRACE(screen.dump);
        const json dump = ReadJson(out / (std::string(screen.dump) + ".json"));
        ASSERT_TRUE(dump.is_object()) << r.log;
        EXPECT_TRUE(ShownTail(dump, screen.root)) << screen.root;
        for (const json& e : dump["elements"]) {
            if (!e["visible"].get<bool>() || !e.contains("textSize")) continue;
            const std::string kind = e["kind"];
            if (kind != "text" && kind != "input") continue;  // a control repeats its label's text
            std::string text = e["text"];
            if (text.empty() && kind == "input") text = e["placeholder"];
            if (text.find_first_not_of(" \n") == std::string::npos || IsIcon(text)) continue;
            ++checked;
            const std::string where = e["path"].get<std::string>() + " \"" + text + "\"";
            EXPECT_GE(e["textSize"].get<double>(), kMinTextSize) << where;
            EXPECT_GE(Contrast(e["textColor"], e["behind"]), kMinContrast)
                << where << ": " << e["textColor"] << " on " << e["behind"];
        }
        Layout::CheckControls(dump);
        if (std::string_view(screen.dump) == "music-end") Layout::CheckListEnd(dump);
    }
    EXPECT_GT(checked, 300) << "the walk reached the screens' texts";
}

std::string CaseName(const ::testing::TestParamInfo<WalkCase>& info) {
    std::string name = info.param.language;
    if (info.param.size) name += std::string("_") + info.param.size;
    if (info.param.safeArea) {
        std::string insets = info.param.safeArea;
        std::replace(insets.begin(), insets.end(), ',', '_');
        name += "_safe_" + insets;
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Languages, ReadabilityTest,
                         ::testing::Values(WalkCase{"English", nullptr}, WalkCase{"Vietnamese", nullptr},
                                           WalkCase{"Russian", nullptr}, WalkCase{"Japanese", nullptr},
                                           WalkCase{"Spanish", nullptr}, WalkCase{"German", nullptr},
                                           WalkCase{"French", nullptr}, WalkCase{"Italian", nullptr},
                                           WalkCase{"Korean", nullptr}, WalkCase{"Chinese_Simplified", nullptr},
                                           WalkCase{"Chinese_Traditional", nullptr}, WalkCase{"Indonesian", nullptr},
                                           WalkCase{"Turkish", nullptr}, WalkCase{"Portuguese", nullptr},
                                           WalkCase{"Persian", nullptr}, WalkCase{"Hindi", nullptr}),
                         CaseName);

// 540×960 is the languages' shape above.
constexpr const char* kShapes[] = {"1080x1920", "1080x2400", "1440x3200", "1536x2048",
                                   "2048x1536", "1920x1080", "1280x720"};

// A notch and a home bar on two tall phones, and a large pair on a landscape window, where the
// menu pages and popups are taller than their room.
constexpr std::array<std::pair<const char*, const char*>, 3> kSafeAreas{{
    {"1080x2400", "0,120,0,90"},
    {"1440x3200", "0,150,0,110"},
    {"1280x720", "0,72,0,54"},
}};

std::vector<WalkCase> ShapeCases() {
    std::vector<WalkCase> cases;
    for (const char* size : kShapes)
        for (const char* language : {"English", "Persian"}) cases.push_back({language, size});
    for (const auto& [size, insets] : kSafeAreas)
        for (const char* language : {"English", "Persian"}) cases.push_back({language, size, insets});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Shapes, ReadabilityTest, ::testing::ValuesIn(ShapeCases()), CaseName);

}  // namespace
}  // namespace E2e
