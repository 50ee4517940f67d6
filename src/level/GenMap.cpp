#include "level/GenMap.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <optional>

#include "level/CharacterController.h"
#include "level/GameController.h"
#include "level/Jumpable.h"
#include "level/Pool.h"
#include "level/PoolEvents.h"
#include "music/SongInfor.h"
#include "music/engine/BeatMapReader.h"
#include "music/engine/DownloadTask.h"
#include "music/engine/FileController.h"
#include "music/engine/LoadMusicData.h"
#include "music/engine/NoticeRows.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/render/RenderSystem.h"
#include "platform/storage/Files.h"
#include "platform/storage/PlayerPrefs.h"
#include "player/GameData.h"
#include "player/Localization.h"
#include "player/PlayerStore.h"
#include "player/SongUserState.h"
#include "player/SoundController.h"

namespace Tonvale {

using BeatAudio::Data::HardSong;
using BeatAudio::GameInterface::Node;
using Engine::Debug;
using Engine::GameObject;
using Engine::Vector3;

namespace {

constexpr float kCloseGap = 0.3f;                    // seconds: closer beats drift instead of zigzagging
constexpr float kFlyInDistance = 25.0f;              // units ahead a spawned tile flies in from
constexpr float kSwayRate = 0.15f;                   // sway phase per second
constexpr float kSwayPhasePerSecond = 1.0f / 20.0f;  // start phase per song second of the beat

// How each difficulty chooses the mode of the next run of beats.
enum class NextRun { None, Alternate, DrawWithoutSway, Draw };
struct DifficultyRule {
    HardSong hard;
    NextRun next;
};
constexpr std::array<DifficultyRule, 4> kDifficultyRules{{
    {HardSong::Easy, NextRun::None},
    {HardSong::Normal, NextRun::Alternate},
    {HardSong::Hard, NextRun::DrawWithoutSway},
    {HardSong::VeryHard, NextRun::Draw},
}};

// Progress markers in the order they are tested: star markers at the thirds, percent markers.
struct MarkerRule {
    bool star;
    int index;       // star 0..2, percent 0..3
    float fraction;  // of the song length
    int value;       // star count or percent shown
};
constexpr std::array<MarkerRule, 7> kMarkerRules{{
    {true, 0, 1.0f / 3.0f, 1},
    {true, 1, 2.0f / 3.0f, 2},
    {true, 2, 1.0f, 3},
    {false, 0, 1.0f / 5.0f, 20},
    {false, 1, 2.0f / 5.0f, 40},
    {false, 2, 3.0f / 5.0f, 60},
    {false, 3, 4.0f / 5.0f, 80},
}};

}  // namespace

std::shared_ptr<const SwayCurve> GenMap::DefaultSwayCurve() {
    static const auto curve = std::make_shared<const SwayCurve>(
        [](float phase) { return std::sin(phase * 2.0f * Engine::Mathf::PI); });
    return curve;
}

void GenMap::Start() {
    GameController* game = GameController::Instance();
    if (game) {
        laneWidth = game->laneWidth;
        game->isPlaying = false;
    }
    // A given seed is the map's own, so a seed names one map whatever else the start drew.
    if (randomSeed)
        random_.seed(randomSeed);
    else
        random_ = Engine::Random::Stream("level");
    if (!tileSprites.empty()) {
        const int r = RandomRange(0, 9999);
        runTileSprite = tileSprites[static_cast<size_t>(r) % tileSprites.size()];
    }
    ResolveSelectedSong(selectedSong);
    if (!loadAudio) {
        OnAudioLoaded();
        return;
    }
    auto* music = BeatAudio::LoadMusicData::Instance();
    if (!music) {
        FailLevel("");
        return;
    }
    Engine::Handle<GenMap> self(this);
    music->LoadSongAudio(
        selectedSong.sourceAudio, selectedSong.sourceBeat,
        [self](std::shared_ptr<Engine::AudioClip>) {
            if (GenMap* g = self.Get()) g->OnAudioLoaded();
        },
        [self] {
            // The music player has told the player why.
            if (GenMap* g = self.Get()) g->LeaveLevel();
        });
}

void GenMap::ResolveSelectedSong(LevelSong& song) {
    if (song.id >= 0) return;
    auto* data = Engine::World::FindObjectOfType<GameData>();
    if (!data || !data->GetSelectedSong()) return;
    const auto& info = data->GetSelectedSong()->info;
    song.id = info.Id;
    song.name = info.Name;
    song.sourceAudio = info.source_Audio;
    song.sourceBeat = info.source_Beat;
    song.hard = static_cast<HardSong>(std::clamp(info.Hard, 0, 3));
}

void GenMap::OnAudioLoaded() {
    buildProgress.Raise(kAudioReadyShare);
    Engine::Handle<GenMap> self(this);
    LoadBeatMap(selectedSong.sourceBeat, [self](Song loaded) {
        if (GenMap* g = self.Get()) g->BuildLevel(std::move(loaded));
    });
}

void GenMap::LoadBeatMap(const std::string& name, std::function<void(Song)> onComplete) {
    if (preloadedSong) {
        onComplete(*preloadedSong);
        return;
    }
    // The stored copy (deciphered when it carries the content cipher), as BeatAudio reads it.
    Engine::Handle<GenMap> self(this);
    BeatAudio::FileController::loadDownloadedAsset(name, [self, name, onComplete](const std::string& text) {
        const std::optional<std::filesystem::path> stored = BeatAudio::FileController::PersistentPath(name);
        const bool wasStored = stored && Engine::Files::Exists(*stored);
        Song song = BeatAudio::BeatMapReader::SongFromLoadedText(text);
        if (!song.nodes.empty()) {
            onComplete(std::move(song));
            return;
        }
        // A stored map that cannot be played (empty, cut short, garbage) is deleted, so the next
        // play fetches it again instead of failing on it for good.
        if (wasStored && BeatAudio::DownloadTask::DeleteUnreadableSong(name, stored->string()))
            if (GenMap* g = self.Get()) g->storedMapDeleted_ = true;
        const std::string path = BeatAudio::FileController::GetStreamingAssetsPath(name);
        BeatAudio::FileController::Load_File_From_StreammingAssets(path, [onComplete](const std::string& packaged) {
            if (packaged.empty()) {
                Debug::LogError("File is Null!");
                onComplete(Song());  // no map at all: the level fails and says so
                return;
            }
            onComplete(BeatAudio::BeatMapReader::LoadSongFromString(packaged));
        });
    });
}

void GenMap::FailLevel(const std::string& why) {
    // Row 87 ("Download failed: ") and what went wrong, then back to the menu.
    BeatAudio::DownloadTask::noticeRequested.Raise(BeatAudio::DownloadTask::kNoticeFailed, why);
    LeaveLevel();
}

void GenMap::LeaveLevel() {
    if (levelFailed.SubscriberCount() > 0)
        levelFailed.Raise();
    else if (Engine::SceneManager::IsRegistered("Main Menu"))
        Engine::SceneManager::LoadScene("Main Menu");
}

void GenMap::BuildLevel(Song loaded) {
    song = std::move(loaded);
    hasSong = true;
    if (song.nodes.size() < 2) {
        Debug::LogError("lỗi bài hát!!!");
        FailLevel(storedMapDeleted_ ? Localization::Text(NoticeRows::kSongDamaged) : "");
        return;
    }
    buildProgress.Raise(kBeatMapReadShare);
    if (!selectedSong.sourceAudio.empty()) PlayerStore::SetLastPlayedSong(selectedSong.sourceAudio);

    nodeCount = static_cast<int>(song.nodes.size());
    spawnCursor = 0;
    songLength = song.nodes.back().Appear;
    song.nodes.front().Appear = 0;

    if (auto* ball = CharacterController::Instance()) ball->transform().SetPosition({});
    BuildTileModes(selectedSong.hard);

    SizePool();

    for (int i = 0; i < initialTileCount; ++i) SpawnTile(i, true);
    buildProgress.Raise(kTilesLaidShare);

    if (loadAudio)
        if (auto* music = BeatAudio::LoadMusicData::Instance()) music->Pause();
    if (PlayerStore::IsMusicOn())
        if (auto* sound = Engine::World::FindObjectOfType<SoundController>()) sound->FadeOutMusic(true);
    // The saves of the level's start (the last played song) are on disk before the overlay goes:
    // the writer thread's work, landing after a tap on a slow device, would be play's allocations.
    // A store held by another process does not hold the level up for longer than the wait.
    Engine::PlayerPrefs::Flush(kStartSavesWait);
    // The loading screen is still up: every material of the level (tiles, fake tiles, effects,
    // scenery) is drawn once off the player's sight, so play never waits on the GL driver.
    Engine::RenderSystem::WarmUpNextFrame();
    isLevelReady = true;
    levelReady.Raise();
}

int GenMap::RandomRange(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(random_);
}

void GenMap::BuildTileModes(HardSong difficulty) {
    const int n = nodeCount;
    tileModes.assign(static_cast<size_t>(n), TileMode::Static);
    NextRun next = NextRun::None;
    for (const DifficultyRule& rule : kDifficultyRules)
        if (rule.hard == difficulty) next = rule.next;
    if (next == NextRun::None) return;

    TileMode runMode = TileMode::Static;
    for (int c = 0; c < n;) {
        const int e = RandomRange(std::min(c + 15, n), std::min(c + 20, n));
        const int end = e > c ? e : n;  // both bounds at n
        std::fill(tileModes.begin() + c, tileModes.begin() + end, runMode);
        c = end;
        const TileMode previous = runMode;
        switch (next) {
            case NextRun::Alternate:
                runMode = previous == TileMode::Static ? TileMode::StraightWith1Dead : TileMode::Static;
                break;
            case NextRun::DrawWithoutSway:
                do runMode = static_cast<TileMode>(RandomRange(0, 4));
                while (runMode == previous || runMode == TileMode::MoveWithCurver);
                break;
            case NextRun::Draw:
                do runMode = static_cast<TileMode>(RandomRange(0, 4));
                while (runMode == previous);
                break;
            case NextRun::None: break;
        }
    }
}

GenMap::Lateral GenMap::PlaceLaterally(int i) {
    if (i < tutorialTiles || i == 0 || liveTiles.empty()) return {0, false};
    Jumpable* previous = liveTiles.back().Get();
    const float prevX = previous ? previous->transform().position().x : 0.0f;
    const float dt = NodeAt(i).Appear - NodeAt(i - 1).Appear;
    float x = prevX + (swayRight ? 1.0f : -1.0f) * dt * laneWidth;
    const float half = laneWidth * 0.5f;
    const bool close = dt < kCloseGap;
    if (close) {
        if (x < -half)
            swayRight = true;
        else if (x > half)
            swayRight = false;
    } else {
        swayRight = !swayRight;
    }
    x = std::clamp(x, -half, half);
    if (close) return {x, true};
    if (ModeAt(i) == TileMode::StraightWith2Dead) {
        const float quarter = laneWidth * 0.25f;
        x = x < -quarter ? -half : x > quarter ? half : 0.0f;
    }
    return {x, false};
}

void GenMap::SpawnTile(int i, bool initial) {
    GameController* game = GameController::Instance();
    const float forwardSpeed = game ? game->forwardSpeed : 8.0f;
    const bool endless = game && game->endlessMode;
    if (i < 0 || nodeCount == 0 || (!endless && i >= nodeCount)) return;
    const Lateral lateral = PlaceLaterally(i);
    const Node node = NodeAt(i);
    const Vector3 position{lateral.x, 0, node.Appear * forwardSpeed};

    Pool* pool = Pool::Instance();
    GameObject* object = pool ? pool->Take(Pool::PlatformAlive, position, true) : nullptr;
    if (object) {
        char name[32] = "Platform ";
        auto [end, ec] = std::to_chars(name + 9, name + sizeof(name), node.Id);
        object->name.assign(name, static_cast<size_t>(end - name));
    }
    ++spawnCursor;
    lastSpawnTime = endless ? NodeAt(spawnCursor).Appear : node.Appear;

    Jumpable* jumpable = object ? object->GetComponent<Jumpable>() : nullptr;
    lastTile = jumpable;
    auto* tile = object ? object->GetComponent<PlatformController>() : nullptr;
    if (!tile || !jumpable) return;
    tile->SetSprite(runTileSprite);

    std::erase(liveTiles, Engine::Handle<Jumpable>(jumpable));
    liveTiles.emplace_back(jumpable);
    jumpable->node = node;
    if (initial) {
        tile->SettleBody();
        return;
    }
    tile->FlyIn({0, 0, kFlyInDistance});
    PoolEvents::SendSpawn(*object);
    tile->ApplyMode(ModeAt(i), position, laneWidth, lateral.close);
    if (tile->mode == TileMode::MoveWithCurver)
        tile->StartSway(swayCurve, position.z / forwardSpeed * kSwayPhasePerSecond, kSwayRate, laneWidth * 0.5f, true);
    PlaceMarkers(*tile, node.Appear);
}

void GenMap::PlaceMarkers(PlatformController& tile, float appear) {
    const float length = songLength;
    bool placed = false;
    for (const MarkerRule& rule : kMarkerRules) {
        bool& flag = rule.star ? starMarksPlaced[static_cast<size_t>(rule.index)]
                               : percentMarksPlaced[static_cast<size_t>(rule.index)];
        if (flag || appear < length * rule.fraction) continue;
        flag = true;
        placed = true;
        if (rule.star)
            tile.SetStarMarker(rule.value);
        else
            tile.SetPercentMarker(rule.value);
        break;
    }
    if (placed) return;
    GameController* game = GameController::Instance();
    auto* jumpable = tile.gameObject().GetComponent<Jumpable>();
    if (game && game->gemsToPlace > 0 && jumpable && jumpable->node.Id == nodeCount - 5) {
        tile.SetGem(true);
        --game->gemsToPlace;
    }
}

void GenMap::SpawnAhead(bool force) {
    if (!generating || !hasSong || nodeCount == 0) return;
    GameController* game = GameController::Instance();
    const bool endless = game && game->endlessMode;
    if (!endless) {
        if (spawnCursor >= nodeCount) {
            generating = false;
            Debug::Log("Count Het khoi");
            return;
        }
        CharacterController* ball = CharacterController::Instance();
        if (!ball || !ball->NextTile()) {
            generating = false;
            Debug::Log("Het khoi null");
            return;
        }
    }
    if (force) {
        if (spawnCursor > 0 && spawnCursor % nodeCount == 0) ++spawnCursor;
        SpawnTile(spawnCursor, false);
        return;
    }
    const float songTime = game ? game->songTime : 0.0f;
    if (!(lastSpawnTime - songTime < lookAheadSeconds)) return;
    if (spawnCursor > 0 && spawnCursor % nodeCount == 0) {
        ++spawnCursor;  // the clone of the first beat falls on the previous loop's last beat
        return;
    }
    SpawnTile(spawnCursor, false);
}

void GenMap::Update() {
    if (Engine::Input::GetKeyDown(Engine::KeyCode::C)) NextGroundPhase();
    SpawnAhead(false);
}

void GenMap::NextGroundPhase() {
    ++groundPhaseRequests;
    groundPhaseRequested.Raise(1.0f);
}

Node GenMap::NodeAt(int k) const {
    const int n = nodeCount;
    if (n == 0 || k < 0) return {};
    if (k < n) return song.nodes[static_cast<size_t>(k)];
    // Loop `loop` repeats the song `loop` song lengths later; its first beat falls on the last
    // beat of the loop before and is never spawned.
    const int loop = k / n;
    const Node& base = song.nodes[static_cast<size_t>(k % n)];
    const double appear = static_cast<double>(base.Appear) + static_cast<double>(songLength) * loop;
    return Node(base.Id + loop * n, static_cast<float>(appear), base.Duration, base.Note);
}

TileMode GenMap::ModeAt(int k) const {
    if (tileModes.empty() || k < 0 || k < tutorialTiles) return TileMode::Static;
    return tileModes[static_cast<size_t>(k) % tileModes.size()];
}

int GenMap::MostInWindow(int (*weight)(TileMode mode)) const {
    GameController* game = GameController::Instance();
    const bool endless = game && game->endlessMode;
    // In endless mode the window also spans the seam between two loops.
    const int beats = endless ? 2 * nodeCount : nodeCount;
    const float window = lookAheadSeconds + keepBehindSeconds;
    int most = 0, inWindow = 0;
    for (int first = 0, k = 0; k < beats; ++k) {
        const float appear = NodeAt(k).Appear;
        inWindow += weight(ModeAt(k));
        for (; NodeAt(first).Appear < appear - window; ++first) inWindow -= weight(ModeAt(first));
        most = std::max(most, inWindow);
    }
    return most;
}

int GenMap::TilesAliveAtOnce() const {
    return MostInWindow([](TileMode) { return 1; }) + kPoolSlack;
}

int GenMap::FakeTilesAliveAtOnce() const {
    // A close beat is laid as Static; counting its mode's fake tiles anyway only adds slack.
    return MostInWindow([](TileMode mode) {
               return mode == TileMode::StraightWith2Dead ? 2 : mode == TileMode::StraightWith1Dead ? 1 : 0;
           }) +
           2 * kPoolSlack;
}

void GenMap::SizePool() {
    Pool* pool = Pool::Instance();
    if (!pool) return;
    pool->Reserve(Pool::PlatformAlive, TilesAliveAtOnce());
    pool->Reserve(Pool::PlatformDead, FakeTilesAliveAtOnce());
    size_t tiles = static_cast<size_t>(initialTileCount);
    if (const PoolEntry* entry = pool->Find(Pool::PlatformAlive)) tiles = std::max(tiles, entry->ring.size());
    liveTiles.reserve(tiles + 1);
}

PlatformController* GenMap::TileAt(size_t index) const {
    if (index >= liveTiles.size()) return nullptr;
    Jumpable* j = liveTiles[index].Get();
    return j ? j->gameObject().GetComponent<PlatformController>() : nullptr;
}

}  // namespace Tonvale
