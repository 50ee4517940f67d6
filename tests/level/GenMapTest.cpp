/*
 * Checks how a beat map becomes a track: which tiles appear, how far to the side, in which mode,
 * and which of them carry a star, a percent mark or a gem. It also covers how a level reports that
 * it is ready or has failed. Build runs the first frame, which lays up to six tiles; later ones
 * come from SpawnAhead as the song clock brings their beats within reach. Several tests push
 * songTime forward to get those tiles without playing. Stored values and event handlers have to be
 * in place before Build, because its first frame already loads the song and raises the events.
 */
#include <sqlite3.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <thread>

#include "LevelFixture.h"
#include "music/engine/NoticeRows.h"
#include "platform/core/Log.h"
#include "platform/storage/PlayerPrefs.h"
#include "player/GameConfig.h"
#include "player/Localization.h"

using namespace Tonvale;
using namespace LevelTesting;
using Tonvale::BeatAudio::Data::HardSong;

namespace {

class GenMapTest : public LevelTest {
protected:
    // The positions come in the order of liveTiles, so neighbours in the result are neighbouring
    // beats and their difference is one sideways step.
    std::vector<float> LiveXs() const {
        std::vector<float> xs;
        for (auto& h : rig.map->liveTiles) xs.push_back(h->transform().position().x);
        return xs;
    }
};

}  // namespace

TEST_F(GenMapTest, TwoBeatSongBuildsTwoTilesAndSpawnsNothingMore) {
    Engine::LogCapture log;
    Build(MakeSong({0.4f, 1.0f}));
    driver.Step(10);
    EXPECT_EQ(rig.map->liveTiles.size(), 2u);
    EXPECT_EQ(rig.map->nodeCount, 2);
    // The length of a song is the time of its last beat, here 1.0, and it does not shrink when the
    // first beat moves from 0.4 to 0.
    EXPECT_FLOAT_EQ(rig.map->songLength, 1.0f);
    EXPECT_EQ(rig.map->song.nodes[0].Appear, 0.0f) << "the first beat is moved to the start";
    EXPECT_FALSE(rig.map->generating);
    // The log line comes once, although ten more frames run after the beats have run out.
    EXPECT_EQ(log.Count("Count Het khoi"), 1);
    EXPECT_TRUE(rig.map->isLevelReady);
}

TEST_F(GenMapTest, FewerThanTwoBeatsIsRefused) {
    Engine::LogCapture log;
    int failed = 0;
    // The handler is added before Build because the refusal happens in the frame that Build runs.
    Listen(GenMap::levelFailed, [&] { ++failed; });
    Build(MakeSong({0.5f}));
    EXPECT_TRUE(log.Contains("lỗi bài hát!!!"));
    EXPECT_EQ(failed, 1);
    EXPECT_FALSE(rig.map->isLevelReady);
    EXPECT_TRUE(rig.map->liveTiles.empty());
}

TEST_F(GenMapTest, LateralPlacement) {
    struct Case {
        const char* what;
        float gap;
        std::vector<float> xs;
    };
    // Six beats are exactly the tiles of the first frame, so no stepping is needed. At 0.5 s the
    // tiles swing between 0 and 0.5; at 0.1 s they move one way by 0.1 per beat and reach the edge
    // with the sixth.
    const std::vector<Case> cases = {
        {"half-second beats zigzag", 0.5f, {0, 0.5f, 0, 0.5f, 0, 0.5f}},
        {"close beats drift and turn at the edge", 0.1f, {0, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f}},
    };
    for (const Case& c : cases) {
        Clean();
        SetUp();
        Build(EvenSong(6, c.gap));
        const std::vector<float> xs = LiveXs();
        ASSERT_EQ(xs.size(), c.xs.size()) << c.what;
        for (size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], c.xs[i], 1e-5f) << c.what << " tile " << i;
    }
}

TEST_F(GenMapTest, CloseBeatsNeverLeaveTheTrack) {
    Build(EvenSong(60, 0.1f));
    driver.Step(120);
    const std::vector<float> xs = LiveXs();
    // The edge is five steps of 0.1 from the centre, so more than 30 live tiles are enough to show
    // the drift reaching it and turning back.
    ASSERT_GT(xs.size(), 30u);
    bool turned = false;
    for (size_t i = 1; i < xs.size(); ++i) {
        EXPECT_LE(std::fabs(xs[i]), 0.5f + 1e-5f);
        const float step = xs[i] - xs[i - 1];
        // The sideways step is bound by the gap between the beats: 0.1 s allows 0.1 units.
        EXPECT_LE(std::fabs(step), 0.1f + 1e-4f);
        if (step < 0) turned = true;
    }
    EXPECT_TRUE(turned) << "drifts back after crossing the edge";
}

TEST_F(GenMapTest, LaneSnapOfStraightWith2Dead) {
    struct Case {
        float previousX, gap;
        float x;
        bool close;
    };
    Build(EvenSong(8, 0.5f));
    GenMap& map = *rig.map;
    // The results fit previous x plus gap, taken to the nearer lane: 0 + 0.3 = 0.3 goes to 0.5,
    // and -0.1 + 0.3 = 0.2 goes to 0. A gap of 0.2 counts as close, so its 0.2 is kept without
    // snapping.
    for (Case c : {Case{0, 0.3f, 0.5f, false}, Case{-0.1f, 0.3f, 0.0f, false}, Case{0, 0.2f, 0.2f, true}}) {
        // Only tile 0 stays in the list, so it is the tile from which tile 1 is placed.
        map.liveTiles.resize(1);
        map.liveTiles[0]->transform().SetPosition({c.previousX, 0, 0});
        map.song.nodes[0].Appear = 0;
        map.song.nodes[1].Appear = c.gap;
        map.tileModes[1] = TileMode::StraightWith2Dead;
        // The direction is static and outlives a call, so it is set again for each case to start
        // out to the right.
        GenMap::swayRight = true;
        const GenMap::Lateral lateral = map.PlaceLaterally(1);
        EXPECT_NEAR(lateral.x, c.x, 1e-5f) << c.previousX << " + " << c.gap;
        EXPECT_EQ(lateral.close, c.close);
    }
}

TEST_F(GenMapTest, ModeListsByDifficulty) {
    Build(EvenSong(8, 0.5f));
    GenMap& map = *rig.map;
    // The song has only 8 beats. A count of 300 makes the list long enough to show many runs of
    // modes.
    map.nodeCount = 300;
    for (HardSong hard : {HardSong::Easy, HardSong::Normal, HardSong::Hard, HardSong::VeryHard}) {
        map.BuildTileModes(hard);
        ASSERT_EQ(map.tileModes.size(), 300u);
        EXPECT_EQ(map.tileModes[0], TileMode::Static);
        std::vector<std::pair<TileMode, int>> runs;
        for (TileMode m : map.tileModes)
            if (runs.empty() || runs.back().first != m)
                runs.push_back({m, 1});
            else
                ++runs.back().second;
        // The last run is left out because the end of the list may cut it shorter than 15. On Easy
        // there is one run of 300 and this loop does nothing.
        for (size_t r = 0; r + 1 < runs.size(); ++r) {
            EXPECT_GE(runs[r].second, 15);
            if (hard == HardSong::Normal) {
                EXPECT_EQ(runs[r + 1].first,
                          runs[r].first == TileMode::Static ? TileMode::StraightWith1Dead : TileMode::Static);
            }
        }
        for (auto& run : runs) {
            if (hard == HardSong::Easy) {
                EXPECT_EQ(run.first, TileMode::Static);
            }
            if (hard == HardSong::Hard) {
                EXPECT_NE(run.first, TileMode::MoveWithCurver);
            }
            if (hard != HardSong::Easy) {
                EXPECT_LE(run.second, 19);
            }
        }
        if (hard != HardSong::Easy) {
            // This is whole-number division and gives 15. It follows from the limit above: runs of
            // at most 19 cannot fill 300 tiles with fewer.
            EXPECT_GE(runs.size(), 300u / 19);
        }
    }
}

// Beats 0 to 5 end at 0.5 s, before both marks at 3.33 and 2.0, so beat 6 is the first one past
// either. A tile shows one marker: the star takes tile 6 and the percent mark waits for beat 7 at
// 4.1.
TEST_F(GenMapTest, StarMarkerWinsOverPercentWhichGoesToTheNextTile) {
    // L = 10: tile 6 at 4.0 passes L/3 and L/5.
    Build(MakeSong({0, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 4.0f, 4.1f, 9.0f, 10.0f}));
    rig.game->songTime = 5;  // beats 6 and 7 within reach
    driver.Step(3);
    PlatformController* six = TileWithId(6);
    PlatformController* seven = TileWithId(7);
    ASSERT_TRUE(six && seven);
    EXPECT_EQ(six->starCount, 1);
    EXPECT_FALSE(six->percentMarker->activeSelf());
    EXPECT_EQ(seven->starCount, 0);
    EXPECT_TRUE(seven->percentMarker->activeSelf());
    EXPECT_TRUE(rig.map->percentMarksPlaced[0]);
    EXPECT_FALSE(rig.map->percentMarksPlaced[1]);
}

TEST_F(GenMapTest, InitialTilesCarryNoMarkers) {
    // Beat 1 at 4.0 s is already past a third and a fifth of the 10 s, yet the six tiles laid in
    // the first frame stay bare.
    Build(MakeSong({0, 4, 5, 6, 7, 8, 9, 10}));
    for (int id = 0; id < 6; ++id) {
        PlatformController* tile = TileWithId(id);
        ASSERT_TRUE(tile);
        EXPECT_EQ(tile->starCount, 0);
        EXPECT_FALSE(tile->percentMarker->activeSelf());
    }
}

TEST_F(GenMapTest, EndlessSkipsTheCloneOfTheFirstBeat) {
    // Three stars on song 7 put the level into endless mode, so they are stored before it is
    // built.
    PlayerStore::SetStars(7, 3);
    Song song = EvenSong(8, 0.5f, 7);  // L = 3.5
    Build(song);
    ASSERT_TRUE(rig.game->endlessMode);
    rig.game->songTime = 100;                                            // every beat is within reach
    // Each call moves the cursor on by one index, also when it skips, so four calls take it from 6
    // to 10. Index 8 is the first beat of the second loop at 0 + 3.5 s, the same moment as beat 7,
    // and would put two tiles in one place.
    for (int frame = 0; frame < 4; ++frame) rig.map->SpawnAhead(false);  // 6, 7, skip 8, 9
    EXPECT_EQ(rig.map->spawnCursor, 10);
    EXPECT_EQ(TileWithId(8), nullptr) << "index nodeCount is never spawned";
    PlatformController* nine = TileWithId(9);
    ASSERT_NE(nine, nullptr);
    const Node& n = nine->gameObject().GetComponent<Jumpable>()->node;
    // Index 9 repeats beat 1 one loop later: 0.5 + 3.5 = 4.0 s, which puts the tile at z = 32.
    EXPECT_FLOAT_EQ(n.Appear, song.nodes[1].Appear + 3.5f);
    EXPECT_EQ(n.Id, 1 + 8);
    EXPECT_FLOAT_EQ(nine->transform().position().z, n.Appear * 8);
}

TEST_F(GenMapTest, GemOnTheBeatFiveFromTheEndWithoutMarker) {
    Engine::PlayerPrefs::SetInt(GameController::COUNT_GAME_TO_GEN_GEM, 3);
    Build(EvenSong(17, 1.0f));  // L = 16; beat 12 (= 17 − 5) gets no marker
    ASSERT_EQ(rig.game->gemsToPlace, 1);
    rig.game->songTime = 100;
    // Eleven beats remain after the first six tiles, so twenty frames are enough to spawn them
    // all.
    driver.Step(20);
    int gems = 0;
    for (auto& h : rig.map->liveTiles) {
        auto* tile = h->gameObject().GetComponent<PlatformController>();
        if (tile->hasGem) {
            ++gems;
            EXPECT_EQ(h->node.Id, 12);
        }
    }
    EXPECT_EQ(gems, 1);
    EXPECT_EQ(rig.game->gemsToPlace, 0);
}

TEST_F(GenMapTest, NoGemWhenTheCounterIsNotAMultipleOfThree) {
    Engine::PlayerPrefs::SetInt(GameController::COUNT_GAME_TO_GEN_GEM, 4);
    Build(EvenSong(17, 1.0f));
    EXPECT_EQ(rig.game->gemsToPlace, 0);
}

TEST_F(GenMapTest, KeyCRequestsTheNextGroundPhase) {
    std::vector<float> durations;
    Listen(GenMap::groundPhaseRequested, [&](float d) { durations.push_back(d); });
    Build(EvenSong(8, 0.5f));
    driver.PressKey(Engine::KeyCode::C);
    driver.Step(2);
    // Comparing the whole list also proves that one key press, stepped over two frames, sends one
    // request.
    EXPECT_EQ(durations, std::vector<float>{1.0f});
}

// The level's start saves the last played song. That save is on disk by the time the level is
// ready, even when another connection holds the store for a moment, so the writer thread has
// nothing left to do once play starts (its work there would count as play's allocations).
TEST_F(GenMapTest, TheStartSavesAreOnDiskWhenTheLevelIsReady) {
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((folder_ / "prefs.db").c_str(), &other), SQLITE_OK);
    // An exclusive transaction keeps other connections from writing, so the level's own save has
    // to wait until it is committed.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    // No ASSERT may stand between here and the join: leaving the test with the thread unjoined
    // would terminate the whole program.
    std::thread release([other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    });
    bool savedWhenReady = false;
    // A timeout of 0 waits for nothing, so the result tells whether the save was already on disk
    // at the moment levelReady was raised.
    Listen(GenMap::levelReady, [&] { savedWhenReady = Engine::PlayerPrefs::Flush(std::chrono::milliseconds(0)); });
    sourceAudio = "song_7.ogg";
    Build(EvenSong(8, 0.5f));
    // The thread still uses the connection, so it must finish before the connection is closed.
    release.join();
    sqlite3_close(other);
    EXPECT_TRUE(rig.map->isLevelReady);
    EXPECT_TRUE(savedWhenReady);
    EXPECT_EQ(Engine::PlayerPrefs::GetString(GameConfig::User_LAST_PLAYEDSONG), "song_7.ogg");
}

namespace {

// A stored beat map that cannot be played (empty, cut short, garbage) never hangs the loading
// screen: it is deleted so the next play fetches it again, the player hears row 87 with why, and
// the level goes back to the menu. A sound one builds the level and stays.
TEST_F(GenMapTest, AStoredBeatMapThatCannotBePlayedFailsTheLevelAndIsFetchedAgain) {
    const std::string sound =
        R"({"Id":7,"Name":"Stored","BPM":120,"nodesEasy":[{"Appear":0.5},{"Appear":1.0},{"Appear":1.5}]})";
    struct Case {
        const char* name;
        std::string stored;
        bool playable;
    };
    // The empty case is a file with no content, not an absent one, and half of the sound map
    // breaks off inside its JSON.
    const Case cases[] = {{"empty", "", false},
                          {"cut short", sound.substr(0, sound.size() / 2), false},
                          {"garbage", "\x89PNG\r\n\x1a\n not a beat map at all", false},
                          {"sound", sound, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path file = folder_ / "stored.json";
        {
            // The inner block closes the stream, so the content is written out before the level
            // reads the file.
            std::ofstream out(file, std::ios::binary);
            out << c.stored;
        }
        int failed = 0;
        std::vector<std::pair<int, std::string>> notices;
        // Listen would keep these handlers until the end of the test, while the locals they write
        // to last for one case. They are therefore taken off by hand, and before the ASSERT below,
        // which could leave the test early.
        const auto failedToken = GenMap::levelFailed.Subscribe([&] { ++failed; });
        const auto noticeToken = Tonvale::BeatAudio::DownloadTask::noticeRequested.Subscribe(
            [&](int row, const std::string& text) { notices.emplace_back(row, text); });
        Tonvale::LevelSong info;
        info.id = 7;
        info.sourceBeat = "stored.json";
        Engine::World::BeginConstruction();
        // The rig is built here and not through Build, which would hand over a preloaded song and
        // so bypass the stored file.
        rig = Tonvale::LevelRig::Build(info, {});
        rig.map->loadAudio = false;
        rig.map->randomSeed = 1;
        Engine::World::EndConstruction();
        driver.Step(3);
        GenMap::levelFailed.Unsubscribe(failedToken);
        Tonvale::BeatAudio::DownloadTask::noticeRequested.Unsubscribe(noticeToken);

        EXPECT_EQ(rig.map->isLevelReady, c.playable);
        EXPECT_EQ(failed, c.playable ? 0 : 1) << "every failure calls back";
        EXPECT_EQ(std::filesystem::exists(file), c.playable) << "an unplayable stored map is deleted";
        if (!c.playable) {
            ASSERT_EQ(notices.size(), 1u);
            EXPECT_EQ(notices[0].first, Tonvale::BeatAudio::DownloadTask::kNoticeFailed);
            EXPECT_EQ(notices[0].second, Tonvale::Localization::Text(Tonvale::NoticeRows::kSongDamaged));
        } else {
            EXPECT_TRUE(notices.empty());
        }
        Clean();
        Engine::Files::SetWritableFolder(folder_);
    }
}

}  // namespace
