// The song list as a player finds it in the first minutes, walked by input scripts on the real game:
// the list scrolls under the filter bar without showing through it, and the mouse wheel scrolls it;
// the search field's clear button, the notes of an empty list, and what the filter chips read.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "e2e/GameRun.h"
#include "e2e/UiDumpQuery.h"

namespace E2e {
namespace {

using nlohmann::json;

const std::string kMusic = "Menu Canvas/Safe Area/Main Menu/Tabs/Tab Music/";
const std::string kSongs = kMusic + "Scroll View/Content/";

struct Box {
    float x, y, w, h;  // reference coordinates, y down
    bool Overlaps(const Box& o) const { return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h; }
};

Box RectOf(const json& e, const char* key = "rect") {
    const json& r = e[key];
    return {r["x"].get<float>(), r["y"].get<float>(), r["w"].get<float>(), r["h"].get<float>()};
}

// The part of an element that is drawn: its rectangle as the masks above it cut it.
Box Drawn(const json& e) { return RectOf(e, e.contains("shown") ? "shown" : "rect"); }

// Every visible piece of a song cell that is drawn over or above the filter bar's bottom edge.
std::vector<std::string> CellsOverTheBar(const json& dump) {
    const json* bar = Find(dump, kMusic + "Genre Bar");
    if (!bar) return {"no filter bar"};
    const Box barBox = RectOf(*bar);
    std::vector<std::string> over;
    for (const json& e : dump["elements"]) {
        const std::string path = e["path"];
        // Plain rectangles draw nothing; their pictures and labels are what shows.
        if (!path.starts_with(kSongs + "UI_Song_Item") || !e["visible"].get<bool>() || e["kind"] == "rect") continue;
        const Box drawn = Drawn(e);
        if (drawn.w <= 0 || drawn.h <= 0) continue;
        if (drawn.y < barBox.y + barBox.h) over.push_back(path);
    }
    return over;
}

float ContentTop(const json& dump) {
    const json* content = Find(dump, kSongs.substr(0, kSongs.size() - 1));
    return content ? (*content)["rect"]["y"].get<float>() : 0;
}

// A returning player's run with a folder for the dumps its script writes.
struct MenuRun {
    GameRun run;
    std::filesystem::path dumps = run.dataDir() / "dumps";
    MenuRun() {
        run.SetPrefText("IS_1st_PLAYGAME", "False");
        std::filesystem::create_directories(dumps);
    }
    std::string Dump(int i) const { return (dumps / (std::to_string(i) + ".json")).string(); }
};

TEST(First5MenuTest, SongsScrollUnderTheFilterBarNeverOverItAndTheWheelScrollsThem) {
    MenuRun menu;
    GameRun& run = menu.run;
    auto dump = [&](int i) { return menu.Dump(i); };
    const std::string script = "0 wait-ui Main Menu/Tab Bar 30\n+0.5 dump-ui " + dump(0) +
                               "\n"
                               // Four notches towards the player: on down the list.
                               "+0.2 wheel 540 1500 -4\n+0.3 dump-ui " +
                               dump(1) +
                               "\n"
                               // A long drag: the bar meets its limit and the songs pass under it.
                               "+0.2 drag 540 1600 540 500 1.5\n+3 dump-ui " +
                               dump(2) +
                               "\n"
                               // A wheel over the filter chips turns the chips, not the list.
                               "+0.2 wheel 540 430 -3\n+0.3 dump-ui " +
                               dump(3) + "\n";
    const Result r = run.Launch({"--no-render", "--input-script", run.WriteFile("scroll.txt", script).string()});
    ASSERT_EQ(r.exitCode, 0) << r.log;

    const json rest = ReadJson(dump(0)), wheeled = ReadJson(dump(1)), dragged = ReadJson(dump(2)),
               chips = ReadJson(dump(3));
    for (const json* d : {&rest, &wheeled, &dragged, &chips}) {
        ASSERT_TRUE(d->is_object());
        EXPECT_EQ(CellsOverTheBar(*d), std::vector<std::string>{}) << "at " << (*d)["time"];
    }
    EXPECT_NEAR(ContentTop(wheeled), ContentTop(rest) - 4 * 120, 1) << "four notches of 120 units";
    EXPECT_LT(ContentTop(dragged), ContentTop(wheeled) - 600);
    // Pinned: the bar rests at its limit while the songs go on under it.
    const json* bar = Find(dragged, kMusic + "Genre Bar");
    const json* limit = Find(dragged, kMusic + "Genre Limit");
    ASSERT_TRUE(bar && limit);
    EXPECT_NEAR(RectOf(*bar).y, RectOf(*limit).y, 1);
    bool cutCell = false;
    for (const json& e : dragged["elements"])
        if (std::string(e["path"]).starts_with(kSongs + "UI_Song_Item") && e["kind"] != "rect" && e.contains("shown") &&
            Drawn(e).h < RectOf(e).h - 1)
            cutCell = true;
    EXPECT_TRUE(cutCell) << "a cell passes under the bar and is cut at its edge";

    EXPECT_NEAR(ContentTop(chips), ContentTop(dragged), 2) << "the list stays (bar a last creep of its glide)";
    const json* row = Find(chips, kMusic + "Genre Bar/Genres/Genre Container");
    const json* rowBefore = Find(dragged, kMusic + "Genre Bar/Genres/Genre Container");
    ASSERT_TRUE(row && rowBefore);
    EXPECT_NE(RectOf(*row).x, RectOf(*rowBefore).x);
}

std::string TextOf(const json& dump, const std::string& path) {
    const json* e = Find(dump, path);
    return e && e->contains("text") ? (*e)["text"].get<std::string>() : std::string("<none>");
}

// A search with no match says so and offers to clear; clearing brings every song back; the empty
// favourites filter says how to fill it. Then the chips in Japanese.
TEST(First5MenuTest, AnEmptyListSaysWhyAndTheClearButtonEmptiesTheSearch) {
    struct Language {
        const char* name;
        std::string noMatch, noFavorites, easyListening, favorite;
    };
    const Language kLanguages[] = {
        {"English", "No songs found", "No favorites yet. Tap a heart to add a song here.", "Easy Listening",
         "Favorite"},
        {"Japanese", "曲が見つかりません", "お気に入りはまだありません。ハートをタップして曲を追加しましょう。",
         "イージーリスニング", "お気に入り"},
    };
    for (const Language& language : kLanguages) {
        SCOPED_TRACE(language.name);
        MenuRun menu;
        GameRun& run = menu.run;
        auto dump = [&](int i) { return menu.Dump(i); };
        const std::string script = "0 wait-ui Main Menu/Tab Bar 30\n+0.5 dump-ui " + dump(0) +
                                   "\n+0.2 tap-ui Genre Bar/Search\n+0.2 type zzqx\n+0.5 dump-ui " + dump(1) +
                                   "\n+0.2 tap-ui Search/Clear\n+0.5 dump-ui " + dump(2) +
                                   "\n+0.2 tap-ui Genre Container/Favorite\n+0.5 dump-ui " + dump(3) + "\n";
        const Result r = run.Launch({"--no-render", "--language", language.name, "--input-script",
                                     run.WriteFile("search.txt", script).string()});
        ASSERT_EQ(r.exitCode, 0) << r.log;
        const json all = ReadJson(dump(0)), none = ReadJson(dump(1)), cleared = ReadJson(dump(2)),
                   favorites = ReadJson(dump(3));
        const std::string note = kSongs + "Empty Note", clear = kMusic + "Genre Bar/Search/Clear";

        EXPECT_FALSE(Shows(all, note));
        EXPECT_FALSE(Shows(all, clear)) << "nothing to clear yet";
        ASSERT_GE(ShownSongs(all, kSongs).size(), 3u);

        EXPECT_EQ(ShownSongs(none, kSongs), std::vector<std::string>{});
        EXPECT_TRUE(Shows(none, note));
        EXPECT_EQ(TextOf(none, note), language.noMatch);
        EXPECT_TRUE(Shows(none, clear));

        EXPECT_EQ(TextOf(cleared, kMusic + "Genre Bar/Search"), "");
        EXPECT_FALSE(Shows(cleared, clear));
        EXPECT_FALSE(Shows(cleared, note));
        EXPECT_EQ(ShownSongs(cleared, kSongs), ShownSongs(all, kSongs)) << "every song again, in catalogue order";

        EXPECT_TRUE(Shows(favorites, note));
        EXPECT_EQ(TextOf(favorites, note), language.noFavorites);
        const std::string chips = kMusic + "Genre Bar/Genres/Genre Container/";
        EXPECT_EQ(TextOf(favorites, chips + "Favorite"), language.favorite);
        EXPECT_EQ(TextOf(favorites, chips + "EasyListening/Text"), language.easyListening);
        EXPECT_EQ(TextOf(favorites, chips + "HipHop/Text"),
                  std::string(language.name) == "English" ? "Hip-Hop" : "ヒップホップ");
        // Each chip is as wide as its name, so a long one is not cut.
        const json* longChip = Find(favorites, chips + "EasyListening/Text");
        ASSERT_NE(longChip, nullptr);
        EXPECT_GT(RectOf(*Find(favorites, chips + "EasyListening")).w, RectOf(*Find(favorites, chips + "EDM")).w);
    }
}

// The loading screen's bar, sampled on every frame it is up while a returning player goes from the
// splash to the menu and into a song: it starts at 0, never goes back, never leaps, and shows 100%
// only as it goes.
TEST(First5MenuTest, TheLoadingBarFollowsTheWorkSmoothlyAndIsFullOnlyAtTheEnd) {
    MenuRun menu;
    const std::string script =
        "0 wait-ui Main Menu/Tab Bar 30\n+0.5 tap-ui Top_Music/Card/Play\n+0 wait-ui HUD 30\n+0.5 dump-ui " +
        menu.Dump(0) + "\n";
    const Result r = menu.run.Launch(
        {"--no-render", "--input-script", menu.run.WriteFile("load.txt", script).string()});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    const json& frames = r.report["loading"];
    std::vector<std::vector<float>> bars;  // per change of scene
    for (const json& f : frames) {
        const size_t overlay = f["overlay"].get<size_t>();
        ASSERT_GE(overlay, 1u);
        if (bars.size() < overlay) bars.resize(overlay);
        bars[overlay - 1].push_back(f["value"].get<float>());
    }
    const std::vector<std::string> scenes{"Main Menu", "InGame"};
    ASSERT_EQ(bars.size(), scenes.size());
    for (size_t s = 0; s < bars.size(); ++s) {
        SCOPED_TRACE(scenes[s]);
        const std::vector<float>& bar = bars[s];
        ASSERT_GE(bar.size(), 10u);
        EXPECT_FLOAT_EQ(bar.front(), 0);
        EXPECT_FLOAT_EQ(bar.back(), 1);
        for (size_t i = 1; i < bar.size(); ++i) {
            EXPECT_GE(bar[i], bar[i - 1]) << "frame " << i << ": never back";
            EXPECT_LE(bar[i] - bar[i - 1], 0.1f) << "frame " << i << ": no leap";
            if (bar[i - 1] >= 1) {
                EXPECT_EQ(i, bar.size() - 1) << "full only on the overlay's last frame";
            }
        }
    }
}

}  // namespace
}  // namespace E2e
