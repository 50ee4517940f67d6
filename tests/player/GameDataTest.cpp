/*
 * Checks how a catalogue becomes the song list and genre filters, how unlock and favourite state
 * is stored for a song, and what the player is told when progress cannot be saved. The list tests
 * hand small catalogues straight to ApplyCatalogue without stepping a frame. The start-up and
 * notice tests instead create the components, step the driver and watch what comes out through
 * logs, flags and events. PlayerPrefs and the interface language are shared by all objects, so
 * stored values must be set before the code that reads them runs, and the notice tests set the
 * language back.
 */
#include <string>
#include <vector>

#include "common/StepUntil.h"
#include "music/ListSong.h"
#include "music/engine/BeatAudio.h"
#include "music/engine/CatalogueStartup.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/storage/PlayerPrefs.h"
#include "player/GameConfig.h"
#include "player/GameData.h"
#include "player/GameResources.h"
#include "player/Localization.h"
#include "player/PlayerFixture.h"
#include "player/SongUserState.h"
#include "storage/FullDisk.h"

using Tonvale::GameConfig;
using Tonvale::GameData;
using Tonvale::SongUserState;
using Tonvale::BeatAudio::ListSong;
using Tonvale::BeatAudio::Data::SongInfor;
using Tonvale::BeatAudio::Data::UnlockCondition;

namespace {

// The id also selects the PlayerPrefs keys of the song's unlock and favourite state, so a test
// that stores such a value must use the same id here.
SongInfor Entry(int id, std::string genre, UnlockCondition unlock = UnlockCondition::Free) {
    SongInfor entry;
    entry.Id = id;
    entry.Name = "Song " + std::to_string(id);
    entry.Genre = std::move(genre);
    entry.UnlockCondition = unlock;
    return entry;
}

ListSong Catalogue(std::vector<SongInfor> entries) {
    ListSong list;
    // The count is taken before the entries are moved into the list, as the vector's size cannot
    // be relied on afterwards.
    list.numberSong = static_cast<int>(entries.size());
    list.listSong = std::move(entries);
    return list;
}

class GameDataTest : public PlayerTest {
protected:
    // No frame is stepped here, so a test can apply a catalogue by hand or add further components
    // before anything starts.
    GameData& Data() {
        Engine::GameObject& object = Engine::GameObject::Create("Game Data");
        return object.AddComponent<GameData>();
    }
    // These filters open the genre list in exactly this order, whatever the catalogue holds;
    // genres from the songs are appended after them.
    static std::vector<std::string> Fixed() { return {"All", "Favorite", "My songs", "New", "Popular"}; }
};

TEST_F(GameDataTest, GenresArePartsOfTheGenreTextAfterTheFixedFilters) {
    GameData& data = Data();
    Engine::LogCapture log;
    // "Pop,,Rock" splits into "Pop", "" and "Rock", and the empty part is dropped. " Pop" keeps
    // its leading space and so counts as a genre of its own, while the second "Rock" is already
    // listed. The result is Pop, Rock, " Pop".
    data.ApplyCatalogue(Catalogue({Entry(1, "Pop,,Rock"), Entry(2, " Pop,Rock"), Entry(3, "")}));
    std::vector<std::string> expected = Fixed();
    expected.insert(expected.end(), {"Pop", "Rock", " Pop"});
    EXPECT_EQ(data.genres, expected);
    EXPECT_TRUE(GameData::catalogueReady);
    EXPECT_EQ(log.Count("Loaded config"), 1);
    ASSERT_EQ(data.songs.size(), 3u);
    EXPECT_TRUE(data.songs[0]->HasGenre("Pop"));
    EXPECT_TRUE(data.songs[0]->HasGenre("Rock"));
    EXPECT_FALSE(data.songs[0]->HasGenre(""));
    // Genres are compared exactly: this song has " Pop" with a space and does not answer to "Pop".
    EXPECT_FALSE(data.songs[1]->HasGenre("Pop"));
}

TEST_F(GameDataTest, AGenreOfBlanksOnlyIsNoFilter) {
    GameData& data = Data();
    // Parts made of spaces or tabs alone are dropped, but blanks around a real name stay. "Pop,
    // ,Rock" gives Pop and Rock, and " Jazz " remains as written.
    data.ApplyCatalogue(Catalogue({Entry(1, "   "), Entry(2, "Pop, ,Rock"), Entry(3, "\t"), Entry(4, " Jazz ")}));
    std::vector<std::string> expected = Fixed();
    expected.insert(expected.end(), {"Pop", "Rock", " Jazz "});
    EXPECT_EQ(data.genres, expected);
    ASSERT_EQ(data.songs.size(), 4u);
    EXPECT_FALSE(data.songs[0]->HasGenre("   "));
    EXPECT_FALSE(data.songs[1]->HasGenre(" "));
    EXPECT_TRUE(data.songs[1]->HasGenre("Rock"));
}

TEST_F(GameDataTest, EmptyCatalogueStillHasTheFixedFilters) {
    GameData& data = Data();
    data.ApplyCatalogue(Catalogue({Entry(1, "Jazz")}));
    data.ApplyCatalogue(ListSong{});  // a second apply starts over
    EXPECT_EQ(data.genres, Fixed());
    EXPECT_TRUE(data.songs.empty());
    // With no songs to draw from the result is an empty list, so callers cannot count on three.
    EXPECT_TRUE(data.ThreeRandomSongs().empty());
}

TEST_F(GameDataTest, UnlockedSongsComeBeforeLockedOnes) {
    // Stored before the catalogue is applied, because the order of the list depends on which songs
    // are unlocked at that moment. Song 4 needs stars, yet this value makes it count as unlocked.
    Engine::PlayerPrefs::SetInt(GameConfig::Key(GameConfig::user_song_unlock_, 4), 1);
    GameData& data = Data();
    data.ApplyCatalogue(Catalogue({Entry(1, "", UnlockCondition::SoftCurrency), Entry(2, "", UnlockCondition::Free),
                                   Entry(3, "", UnlockCondition::WatchVideo), Entry(4, "", UnlockCondition::Stars)}));
    ASSERT_EQ(data.songs.size(), 4u);
    std::vector<bool> unlocked;
    for (auto& song : data.songs) unlocked.push_back(song->IsUnlocked());
    // Songs 2 (free) and 4 (unlocked by its stored value) come ahead of songs 1 and 3.
    EXPECT_EQ(unlocked, (std::vector<bool>{true, true, false, false}));
    // Three songs come back although just two are unlocked, so the draw is not limited to unlocked
    // songs.
    EXPECT_EQ(data.ThreeRandomSongs().size(), 3u);
}

TEST_F(GameDataTest, FreeSongIsUnlockedWhateverItsKeyHolds) {
    // A stored 0 would lock a song that has to be earned; for a free one the unlock condition
    // settles the matter.
    Engine::PlayerPrefs::SetInt(GameConfig::Key(GameConfig::user_song_unlock_, 9), 0);
    SongUserState free(Entry(9, "", UnlockCondition::Free));
    EXPECT_TRUE(free.IsUnlocked());
    SongUserState locked(Entry(10, "", UnlockCondition::HardCurrency));
    EXPECT_FALSE(locked.IsUnlocked());
    locked.SetUnlocked(true);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(GameConfig::Key(GameConfig::user_song_unlock_, 10)), 1);
    // A second object for the same id sees the unlock, which shows that the state is read from
    // PlayerPrefs and does not live in the first object alone.
    SongUserState reread(Entry(10, "", UnlockCondition::HardCurrency));
    EXPECT_TRUE(reread.IsUnlocked());
}

TEST_F(GameDataTest, FavouriteIsCachedAndStoredAsText) {
    SongUserState song(Entry(5, ""));
    EXPECT_FALSE(song.IsFavorite());
    song.SetFavorite(true);
    EXPECT_TRUE(song.IsFavorite());
    // The value is the text "True", not the number 1 used for unlocking. Writing another form
    // would no longer match favourites already stored.
    EXPECT_EQ(Engine::PlayerPrefs::GetString(GameConfig::Key(GameConfig::user_song_favorite_, 5)), "True");
}

TEST_F(GameDataTest, ConfigurationLoadedStartsTheCatalogueStartUp) {
    // Same remote and stored versions: no download is tried.
    Engine::PlayerPrefs::SetString(Tonvale::BeatAudio::CatalogueStartup::kCloudVersionKey, "1.2");
    Engine::PlayerPrefs::SetString(Tonvale::BeatAudio::CatalogueStartup::kLocalVersionKey, "1.2");
    auto& content =
        Engine::GameObject::Create("Beat Audio").AddComponent<Tonvale::BeatAudio::GameInterface::BeatAudio>();
    GameData& data = Data();
    Engine::GameObject::Create("Game Resources").AddComponent<Tonvale::GameResources>();
    Engine::LogCapture log;
    // The first frame starts GameResources, which reads the configuration and announces it; the
    // catalogue start-up follows from that announcement.
    driver.Step();
    // The stored catalogue is read and prepared on a worker; the frames go on meanwhile.
    ASSERT_TRUE(TestCommon::StepUntil(
        driver, [] { return GameData::catalogueReady; }, 2000, std::chrono::milliseconds(5)));
    EXPECT_TRUE(log.Contains("Loaded config"));
    EXPECT_TRUE(log.Contains("Start load local config"));
    EXPECT_TRUE(log.Contains("Start Load file local config because cloud and local are the sames"));
    // The component was created without these values. They reach it from the configuration that
    // GameResources read.
    EXPECT_EQ(content.linkServer, "http://127.0.0.1:8765/");
    EXPECT_FALSE(content.keyConfig.empty());
    ASSERT_TRUE(data.GetSelectedSong());
}

}  // namespace

namespace {

// A data folder nothing can be made in: the profile can be read but not kept. The player is told
// once, in the interface language.
TEST_F(GameDataTest, ReadOnlyDataFolderIsToldOnceAtStart) {
    struct Case {
        bool readOnly;
        const char* language;
        const char* opening;  // how the notice starts, "" for no notice
    };
    // The case with a writable folder has to stay first, because nothing in the loop reopens the
    // preferences in a usable folder once a later case has opened them under /proc.
    const Case cases[] = {{false, "English", ""},
                          {true, "English", "Progress cannot be saved"},
                          {true, "Vietnamese", "Không thể lưu tiến trình"}};
    for (const Case& c : cases) {
        Engine::LogCapture log;
        // Folders cannot be created under /proc whatever rights the user has, so the open fails in
        // the same way for root. The log capture above is already running and catches the message.
        if (c.readOnly) Engine::PlayerPrefs::Open("/proc/bb-no-such-folder/prefs.db");
        // The stored choice, which the game resources take up when they start.
        Tonvale::Localization::SetLanguage(c.language);
        Engine::GameObject::Create("Game Resources").AddComponent<Tonvale::GameResources>();
        std::vector<std::string> notices;
        // Subscribed before the first frame, since the notice is sent during start-up.
        auto token = Tonvale::GameResources::noticeRequested.Subscribe(
            [&](const std::string& m) { notices.push_back(m); });
        Data();
        driver.Step(3);
        Tonvale::GameResources::noticeRequested.Unsubscribe(token);
        ASSERT_EQ(notices.size(), c.readOnly ? 1u : 0u) << c.language;
        if (c.readOnly) {
            EXPECT_TRUE(notices[0].starts_with(c.opening)) << notices[0];
            EXPECT_EQ(log.Count("PlayerPrefs: the data folder /proc/bb-no-such-folder is read-only; progress is kept "
                                "in memory only and will not be saved"),
                      1);
        }
        // Removes this case's components. Otherwise the next case would run with two sets of them,
        // and its count of notices would no longer stand for one start.
        Engine::World::Reset();
    }
    Tonvale::Localization::SetLanguage("English");
}

// A disk that fills during the session: the player is told once, in the interface language, that
// progress waits until there is room; more saves on the full disk say nothing more.
TEST_F(GameDataTest, AFullDiskIsToldOnce) {
    FullDiskVfs::Scope fullDisk;
    // The preferences are closed and opened again with the scope in place, because an open
    // database keeps the VFS it was opened with.
    Engine::PlayerPrefs::Close();
    ASSERT_TRUE(Engine::PlayerPrefs::Open(folder / "prefs.db"));
    Tonvale::Localization::SetLanguage("German");
    Engine::GameObject::Create("Game Resources").AddComponent<Tonvale::GameResources>();
    std::vector<std::string> notices;
    auto token = Tonvale::GameResources::noticeRequested.Subscribe([&](const std::string& m) { notices.push_back(m); });
    Data();
    driver.Step(3);
    // While there is room nothing is said, so the notice that comes later can be put down to the
    // full disk.
    EXPECT_TRUE(notices.empty());

    // Switched on after opening and start-up, so that it is a save during the session that fails.
    FullDiskVfs::full = true;
    Tonvale::PlayerStore::SetCoins(500);
    Engine::PlayerPrefs::Flush();
    // The notice does not have to be there when Flush returns, so frames are stepped until it
    // arrives.
    EXPECT_TRUE(TestCommon::StepUntil(
        driver, [&] { return !notices.empty(); }, 600, std::chrono::milliseconds(10)));
    // A different amount makes this a real second save on the full disk. The five frames after it
    // give a repeated notice time to show up before the count is checked.
    Tonvale::PlayerStore::SetCoins(600);
    Engine::PlayerPrefs::Flush();
    driver.Step(5);
    Tonvale::GameResources::noticeRequested.Unsubscribe(token);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_TRUE(notices[0].starts_with("Fortschritt kann nicht gespeichert werden: Der Gerätespeicher ist voll"))
        << notices[0];
    Tonvale::Localization::SetLanguage("English");
}

}  // namespace
