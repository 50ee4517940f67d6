// The screens read right to left in Persian: a new player's first run, its results and the main
// menu are walked with the interface in Persian, and the UI dumps show the "Now playing" header,
// the genre chips and the results' top row mirrored (the first of each on the right), while the
// same walk in English keeps them left to right.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "e2e/GameRun.h"
#include "e2e/UiDumpQuery.h"

namespace E2e {
namespace {

using nlohmann::json;

// The centre x of the element whose path ends with tail; NaN when it is not shown.
float CentreX(const json& dump, const std::string& tail) {
    for (const json& e : dump["elements"]) {
        const std::string path = e["path"];
        if (e["visible"].get<bool>() && path.ends_with(tail))
            return e["rect"]["x"].get<float>() + e["rect"]["w"].get<float>() / 2;
    }
    return std::numeric_limits<float>::quiet_NaN();
}

class PersianLayoutTest : public ::testing::TestWithParam<const char*> {};

TEST_P(PersianLayoutTest, HeaderChipsAndResultsReadFromTheReadingSide) {
    const bool rightToLeft = std::string(GetParam()) == "Persian";
    GameRun run;  // a new player: the first start plays, then the results, then the menu
    const std::filesystem::path out = run.dataDir();
    const std::string script =
        "0 wait-ui Tap To Start 30\n"
        "+0.5 tap 540 1200\n"
        "+0 wait-ui DeadPopup/Panel/No Thanks 15\n"
        "+2.5 tap-ui DeadPopup/Panel/No Thanks\n"
        "+2 dump-ui " +
        (out / "results.json").string() +
        "\n"
        "+0 tap-ui PopupGameOver/Panel/Home\n"
        "+0 wait-ui Main Menu/Tab Bar 30\n"
        "+1 dump-ui " +
        (out / "music.json").string() + "\n";
    const Result r = run.Launch(
        {"--no-render", "--language", GetParam(), "--input-script", run.WriteFile("walk.txt", script).string()});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    const json results = ReadJson(out / "results.json"), music = ReadJson(out / "music.json");
    ASSERT_TRUE(results.is_object() && music.is_object()) << r.log;
    struct Pair {
        const json* dump;
        const char* first;  // comes first in reading order
        const char* second;
    };
    const Pair pairs[] = {
        {&music, "Top_Music/Card/Disc", "Top_Music/Card/Title"},
        {&music, "Top_Music/Card/Disc", "Top_Music/Card/Now Playing"},
        {&music, "Genre Container/All", "Genre Container/Favorite"},
        {&results, "PopupGameOver/Panel/Favorite", "PopupGameOver/Panel/Coin Counter"},
    };
    for (const Pair& p : pairs) {
        const float first = CentreX(*p.dump, p.first), second = CentreX(*p.dump, p.second);
        ASSERT_FALSE(std::isnan(first) || std::isnan(second)) << p.first << " / " << p.second;
        if (rightToLeft)
            EXPECT_GT(first, second) << p.first << " stands right of " << p.second;
        else
            EXPECT_LT(first, second) << p.first << " stands left of " << p.second;
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, PersianLayoutTest, ::testing::Values("English", "Persian"),
                         [](const ::testing::TestParamInfo<const char*>& p) { return std::string(p.param); });

}  // namespace
}  // namespace E2e
