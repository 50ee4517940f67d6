// A large stored catalogue that is still being read when the menu opens: the list is there at
// once and fills as the rest arrives; scrolling, a favourite tapped, a search for a song that
// arrives later and playing it all work while it does.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "GameRun.h"
#include "UiDumpQuery.h"
#include "music/CatalogueCodec.h"
#include "music/ListSong.h"

namespace {

namespace fs = std::filesystem;
using E2e::GameRun;
using E2e::Result;

constexpr int kSongs = 30000;
const std::string kTab = "Menu Canvas/Safe Area/Main Menu/Tabs/Tab Music/Scroll View/Content/";

nlohmann::json ReadJson(const fs::path& path) {
    std::ifstream in(path);
    return in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
}

// kSongs songs; the last one in the file is the only "Zephyr", its files already stored.
void WriteCatalogue(GameRun& game) {
    Tonvale::BeatAudio::ListSong list;
    list.listSong.reserve(kSongs);
    for (int i = 1; i <= kSongs; ++i) {
        Tonvale::BeatAudio::Data::SongInfor entry;
        entry.Id = i;
        entry.Name = i == kSongs ? std::string("Zephyr Finale") : "Song " + std::to_string(i);
        entry.Artist = "Artist " + std::to_string(i % 30);
        entry.Genre = i % 3 == 0 ? "Pop" : "Rock";
        entry.source_Audio = i == kSongs ? std::string("zephyr.wav") : "song_" + std::to_string(i) + ".ogg";
        entry.source_Beat = i == kSongs ? std::string("zephyr.json") : "beat_" + std::to_string(i) + ".json";
        list.listSong.push_back(std::move(entry));
    }
    list.numberSong = kSongs;
    std::ofstream(game.dataDir() / BB_LINK_CONFIG, std::ios::binary)
        << *Tonvale::BeatAudio::CatalogueCodec::EncodeCatalogue(list, BB_CATALOGUE_KEY);
    game.WriteSong(E2e::EvenSong(kSongs, 10, 0.5f));
    const fs::path root = game.dataDir().parent_path();
    fs::copy_file(root / "song.wav", game.dataDir() / "zephyr.wav");
    fs::copy_file(root / "song.json", game.dataDir() / "zephyr.json");
}

TEST(BigCatalogueTest, TheMenuIsUsableWhileTheCatalogueArrivesAndASongThatArrivesLaterIsFoundAndPlayed) {
    GameRun game;
    game.SetPrefText("IS_1st_PLAYGAME", "False");
    WriteCatalogue(game);
    const fs::path dir = game.dataDir().parent_path();
    auto dump = [&](const char* name) { return "dump-ui " + (dir / name).string() + "\n"; };
    const std::string script =
        "0 wait-ui Main Menu/Tab Bar 60\n"
        "+0 " +
        dump("opened.json") +
        "+0.2 tap-ui UI_Song_Item[0]/Body/Favorite\n"
        "+0.3 drag 540 1500 540 500 0.3\n"
        "+0.5 drag 540 500 540 1700 0.3\n"
        "+1 " +
        dump("favourite.json") +
        "+0.2 tap-ui Genre Bar/Search\n"
        "+0.2 type Zephyr\n"
        "+0.2 key Return\n"
        "+0 wait-ui " +
        kTab +
        "UI_Song_Item[0]/Body/Play 120\n"
        "+0.2 " +
        dump("found.json") +
        "+0.2 tap-ui UI_Song_Item[0]/Body/Play\n"
        "+0 wait-ui TapToStart/Settings 60\n"
        "+1 tap 540 1200\n"
        "+0 wait-ui PopupGameOver/Panel/Home 400\n";
    // Each part of the file waits as on a slow phone's storage, so the menu surely opens first.
    const Result r = game.Launch({"--no-render", "--language", "English", "--autoplay", "perfect", "--slow-storage",
                                  "40", "--input-script", game.WriteFile("big.txt", script).string()});
    ASSERT_EQ(r.exitCode, 0) << r.log.substr(r.log.size() > 4000 ? r.log.size() - 4000 : 0);
    const nlohmann::json& catalogue = r.report["catalogue"];
    ASSERT_TRUE(catalogue.is_object()) << r.report.dump(2).substr(0, 2000);
    EXPECT_GT(catalogue["songsWhenListed"].get<int>(), 0);
    EXPECT_LT(catalogue["songsWhenListed"].get<int>(), kSongs) << "the menu opened while the catalogue was read";
    EXPECT_EQ(catalogue["songs"], kSongs);
    EXPECT_TRUE(catalogue["complete"].get<bool>());

    const nlohmann::json opened = ReadJson(dir / "opened.json");
    ASSERT_TRUE(opened.is_object());
    EXPECT_TRUE(E2e::Shows(opened, kTab + "UI_Song_Item[0]/Body/Name"));
    // The favourite tapped while more songs came in is still on, and stored.
    const nlohmann::json favourite = ReadJson(dir / "favourite.json");
    ASSERT_TRUE(favourite.is_object());
    EXPECT_TRUE(E2e::Shows(favourite, kTab + "UI_Song_Item[0]/Body/Favorite/Heart"));
    EXPECT_EQ(r.report["prefs"]["user_song_favorite_1"], "True") << r.report["prefs"].dump(2).substr(0, 2000);
    // The search found the song read last, and it was played from its cell.
    const nlohmann::json found = ReadJson(dir / "found.json");
    const nlohmann::json* name = E2e::Find(found, kTab + "UI_Song_Item[0]/Body/Name");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ((*name)["text"], "Zephyr Finale");
    EXPECT_FALSE(E2e::Shows(found, kTab + "UI_Song_Item[1]/Body/Name")) << "one song matches";
    ASSERT_GE(r.report["runs"].size(), 1u) << r.log.substr(r.log.size() > 4000 ? r.log.size() - 4000 : 0);
    EXPECT_EQ(r.report["runs"][0]["songId"], kSongs);
    EXPECT_EQ(r.report["runs"][0]["finished"], true);
}

}  // namespace
