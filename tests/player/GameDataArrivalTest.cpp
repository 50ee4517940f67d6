// The stored catalogue listed while it is read: parts handed over as they come, the stored last
// song first, locked songs after the others, and a file that breaks off keeping what is listed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include "common/StepUntil.h"

#include "music/CatalogueCodec.h"
#include "music/CatalogueIndex.h"
#include "music/SearchFold.h"
#include "music/engine/BeatAudio.h"
#include "music/engine/CatalogueStartup.h"
#include "platform/core/GameObject.h"
#include "platform/storage/Files.h"
#include "platform/storage/PlayerPrefs.h"
#include "player/GameConfig.h"
#include "player/GameData.h"
#include "player/GameResources.h"
#include "player/PlayerFixture.h"
#include "player/PlayerStore.h"
#include "player/SongUserState.h"

namespace {

using Tonvale::GameConfig;
using Tonvale::GameData;
using Tonvale::BeatAudio::ListSong;
using Tonvale::BeatAudio::Data::SongInfor;
using Tonvale::BeatAudio::Data::UnlockCondition;

// Large enough for the stored file to arrive in several parts. The tests lean on ids on both sides
// of this limit: 4000 and 4321 are in the catalogue, 7777 is not.
constexpr int kSongs = 5000;

// Entries depend on the id alone, so a test can rebuild the one it expects. The audio name matters
// as well as the id: the last song test stores it as the song last played.
SongInfor Entry(int id) {
    SongInfor entry;
    entry.Id = id;
    entry.Name = "Song " + std::to_string(id);
    // Genres are first met in the order Rock (song 1), Pop (song 2), Late Genre (song 4000), which
    // is the order the filter list must show after its fixed entries.
    entry.Genre = id == 4000 ? "Late Genre" : id % 2 ? "Rock" : "Pop";
    entry.source_Audio = "song_" + std::to_string(id) + ".ogg";
    entry.source_Beat = "beat_" + std::to_string(id) + ".json";
    // Every tenth song is still to unlock.
    entry.UnlockCondition = id % 10 == 0 ? UnlockCondition::SoftCurrency : UnlockCondition::Free;
    return entry;
}

class GameDataArrivalTest : public PlayerTest {
protected:
    // Filled by the subscription in Load, one entry in parts per announcement.
    struct Watch {
        std::vector<size_t> parts;  // songs listed after each part
        size_t whenReady = 0;       // songs listed when the catalogue first became ready
        bool contiguous = true;     // each part began where the last one ended
    };

    // Writes the stored catalogue (cut to `keep` characters of its file text when given).
    void StoreCatalogue(size_t keep = std::string::npos) {
        ListSong list;
        for (int id = 1; id <= kSongs; ++id) list.listSong.push_back(Entry(id));
        list.numberSong = kSongs;
        const std::string key = std::string(BB_CATALOGUE_KEY);
        std::string text = *Tonvale::BeatAudio::CatalogueCodec::EncodeCatalogue(list, key);
        // The cut is rounded down to a multiple of four characters, so keep = 10 leaves 8. Pass no
        // more than the length of the text, since resize would otherwise lengthen it with null
        // characters.
        if (keep != std::string::npos) text.resize(keep / 4 * 4);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before Load can read it.
        std::ofstream(Engine::Files::WritableFolder() / BB_LINK_CONFIG, std::ios::binary) << text;
    }

    // Starts the game data as the game does and steps until the whole catalogue is listed.
    GameData& Load(Watch& watch) {
        // Equal cloud and local versions make the start-up read the stored file instead of trying
        // a download.
        Engine::PlayerPrefs::SetString(Tonvale::BeatAudio::CatalogueStartup::kCloudVersionKey, "1");
        Engine::PlayerPrefs::SetString(Tonvale::BeatAudio::CatalogueStartup::kLocalVersionKey, "1");
        Engine::GameObject::Create("Beat Audio").AddComponent<Tonvale::BeatAudio::GameInterface::BeatAudio>();
        GameData& data = Engine::GameObject::Create("Game Data").AddComponent<GameData>();
        // Subscribed before the first frame is stepped, so the first part is not missed.
        token_ = GameData::songsArrived.Subscribe([&watch, &data](size_t from) {
            // The first part must begin at 0 and a later one at the size seen after the part
            // before. Once a check fails the flag stays false.
            watch.contiguous = watch.contiguous && from == (watch.parts.empty() ? 0 : watch.parts.back());
            if (watch.parts.empty()) watch.whenReady = data.songs.size();
            watch.parts.push_back(data.songs.size());
        });
        // Comes last because its start announces the configuration, which sets off the catalogue
        // start-up; BeatAudio and GameData have to exist by then.
        Engine::GameObject::Create("Game Resources").AddComponent<Tonvale::GameResources>();
        EXPECT_TRUE(TestCommon::StepUntil(
            driver, [] { return GameData::catalogueComplete; }, 20000, std::chrono::milliseconds(1)));
        // The callback holds references to the caller's watch and to this game data, so it must be
        // gone before either of them is.
        GameData::songsArrived.Unsubscribe(token_);
        return data;
    }
    void SetUp() override {
        PlayerTest::SetUp();
        GameData::storagePartDelayMs = 5;  // parts come over several frames
        // Both flags are static and outlive a test. Left true from an earlier one,
        // catalogueComplete would end the wait in Load before anything is read.
        GameData::catalogueReady = GameData::catalogueComplete = false;
    }
    void TearDown() override {
        // The delay is static too, so it is put back to keep it from slowing other tests in the
        // same program.
        GameData::storagePartDelayMs = 0;
        PlayerTest::TearDown();
    }
    Engine::EventToken token_ = 0;
};

TEST_F(GameDataArrivalTest, PartsArriveInOrderWithLockedSongsLastAndGenresAsMet) {
    StoreCatalogue();
    Watch watch;
    GameData& data = Load(watch);
    ASSERT_EQ(data.songs.size(), static_cast<size_t>(kSongs));
    EXPECT_GT(watch.parts.size(), 2u) << "the list grew in parts";
    EXPECT_TRUE(watch.contiguous);
    EXPECT_LT(watch.whenReady, static_cast<size_t>(kSongs)) << "ready before the whole file was read";
    // File order, the songs still to unlock after the others.
    std::vector<int> expected;
    // The first pass collects the 4500 ids not divisible by ten, the second the 500 that are. Song
    // 10 is therefore expected at place 4500, right after song 4999.
    for (int pass = 0; pass < 2; ++pass)
        for (int id = 1; id <= kSongs; ++id)
            if ((id % 10 == 0) == (pass == 1)) expected.push_back(id);
    std::vector<int> ids;
    for (const auto& song : data.songs) ids.push_back(song->info.Id);
    EXPECT_EQ(ids, expected);
    EXPECT_EQ(data.genres,
              (std::vector<std::string>{"All", "Favorite", "My songs", "New", "Popular", "Rock", "Pop", "Late Genre"}));
    // The index covers every song at its place.
    ASSERT_EQ(data.index->size(), data.songs.size());
    // The index returns places in data.songs, not ids. Song 4000 is the 400th locked song and so
    // stands at 4500 + 399 = 4899, which shows that the index follows the final order and not the
    // file order.
    const auto* late = data.index->SongsOfGenre("Late Genre");
    ASSERT_NE(late, nullptr);
    ASSERT_EQ(late->size(), 1u);
    EXPECT_EQ(data.songs[(*late)[0]]->info.Id, 4000);
}

// The remembered entry stands in for the first song until the file is read. After that the
// catalogue decides: its title replaces an older one, and a song it no longer has leaves the list.
TEST_F(GameDataArrivalTest, TheStoredLastSongIsListedFirstAndFollowsTheCatalogue) {
    struct Case {
        const char* name;
        int lastId;         // the song last played
        std::string title;  // as remembered with it
        int firstAfter;     // the first song once all is read
        std::string titleAfter;
    };
    const std::vector<Case> cases{
        {"as remembered", 4321, "Song 4321", 4321, "Song 4321"},
        {"renamed since", 4321, "Old Title", 4321, "Song 4321"},
        {"gone from the catalogue", 7777, "Song 7777", 1, "Song 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs fresh preferences and objects. The pair runs in this order because the
        // framework has already called SetUp once and will call TearDown after the last case.
        TearDown();
        SetUp();
        StoreCatalogue();
        SongInfor remembered = Entry(c.lastId);
        remembered.Name = c.title;
        Tonvale::PlayerStore::SetLastPlayedSong(remembered.source_Audio.str());
        // The whole entry is stored as JSON, which allows the song to be listed before the
        // catalogue file is opened.
        Engine::PlayerPrefs::SetString(GameConfig::User_LAST_SONG_ENTRY, remembered.ToJson().dump());
        Watch watch;
        GameData& data = Load(watch);
        ASSERT_FALSE(watch.parts.empty());
        EXPECT_EQ(watch.parts.front(), 1u) << "listed before the file is read";
        ASSERT_FALSE(data.songs.empty());
        EXPECT_EQ(data.songs.front()->info.Id, c.firstAfter);
        EXPECT_EQ(data.songs.front()->info.Name, c.titleAfter);
        size_t listed = 0;
        // Adds one for a match and zero otherwise. A song listed early must not come in again with
        // its part of the file; in the first two cases that would give 5001 songs.
        for (const auto& song : data.songs) listed += song->info.Id == c.lastId;
        EXPECT_EQ(listed, c.lastId == 7777 ? 0u : 1u) << "listed once";
        EXPECT_EQ(data.songs.size(), static_cast<size_t>(kSongs));
        ASSERT_TRUE(data.GetSelectedSong());
        if (c.lastId != 7777) {
            EXPECT_EQ(data.GetSelectedSong(), data.songs.front());
        } else {
            EXPECT_NE(data.GetSelectedSong()->info.Id, c.lastId) << "the packaged song again";
        }
        ASSERT_EQ(data.index->size(), data.songs.size());
        // The folded name used for searching has to change with the title: after the "Old Title"
        // case, place 0 must hold the folded form of "Song 4321".
        EXPECT_EQ(data.index->FoldedName(0), Tonvale::BeatAudio::FoldForSearch(c.titleAfter));
    }
}

TEST_F(GameDataArrivalTest, AFileThatBreaksOffKeepsTheSongsListedAndIsFetchedAgain) {
    // Cut at three quarters: several parts are listed before the break.
    ListSong probe;
    for (int id = 1; id <= kSongs; ++id) probe.listSong.push_back(Entry(id));
    // Encoded here just to learn the length of the text, from which the place of the cut is worked
    // out.
    const size_t fileSize =
        Tonvale::BeatAudio::CatalogueCodec::EncodeCatalogue(probe, std::string(BB_CATALOGUE_KEY))->size();
    StoreCatalogue(fileSize * 3 / 4);
    Watch watch;
    GameData& data = Load(watch);
    EXPECT_GT(data.songs.size(), 2048u);
    EXPECT_LT(data.songs.size(), static_cast<size_t>(kSongs));
    // The bound is 5000 * 3 / 4 + 100 = 3850. The extra 100 is slack, as a cut measured in
    // characters need not fall exactly at song 3750.
    for (const auto& song : data.songs) ASSERT_LT(song->info.Id, kSongs * 3 / 4 + 100) << "no packaged song mixed in";
    EXPECT_FALSE(std::filesystem::exists(Engine::Files::WritableFolder() / BB_LINK_CONFIG))
        << "the broken file is set aside";
    // An empty local version no longer equals the cloud version "1" that Load stored, so the next
    // comparison finds a difference.
    EXPECT_EQ(Engine::PlayerPrefs::GetString(Tonvale::BeatAudio::CatalogueStartup::kLocalVersionKey), "")
        << "so the version check fetches it again";
}

}  // namespace
