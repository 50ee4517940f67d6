#pragma once
// Turns the selected song's beat map into the track: one tile per beat, its z from the beat time,
// its x from the gap to the previous beat, its behaviour from a per-beat mode list built from the
// difficulty. Six tiles are laid before play; the rest are taken from the pool three song-seconds
// ahead of the run clock. Places the star, percent and gem markers; in endless mode the beats go
// on loop after loop (NodeAt). The tile pool is sized from the map when the level is built.
#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "level/LevelSong.h"
#include "level/PlatformController.h"
#include "level/TileMode.h"
#include "music/Song.h"
#include "platform/core/Event.h"
#include "platform/core/Singleton.h"

namespace Engine {
class Sprite;
}

namespace Tonvale {

class Jumpable;

class GenMap final : public Engine::Singleton<GenMap> {
public:
    using Song = BeatAudio::GameInterface::Song;
    using Node = BeatAudio::GameInterface::Node;

    // Asks the ground to cross-fade to its next phase over the given seconds.
    static inline Engine::Event<float> groundPhaseRequested;
    // The level is built and waiting for the tap (the loading screen may go).
    static inline Engine::Event<> levelReady;
    // How far building the level has come, 0..1 (audio ready, beat map read, tiles laid): the
    // loading screen's bar follows it.
    static inline Engine::Event<float> buildProgress;
    static constexpr float kAudioReadyShare = 0.5f, kBeatMapReadShare = 0.7f, kTilesLaidShare = 0.9f;
    // The level cannot be built (no audio, no beat map, fewer than two beats); the player has been
    // told and the scene should go back to "Main Menu". Without listeners the generator loads
    // "Main Menu" itself when that scene is registered.
    static inline Engine::Event<> levelFailed;
    // Lateral direction of the next zigzag; kept across levels and replays.
    static inline bool swayRight = true;

    // Tuning and scene references.
    float lookAheadSeconds = 3.0f;  // song seconds: a regular spawn happens while the next beat is this close
    // Song seconds a tile behind the ball is still wanted (on screen, or under the ball for a
    // continue): together with the look-ahead this sizes the tile pool from the beat map.
    float keepBehindSeconds = 1.0f;
    int initialTileCount = 6;  // tiles laid before play
    // A new player's first runs: this many first tiles lie on the centre line as plain tiles, so a
    // ball that is only tapped, never steered, lands on them.
    int tutorialTiles = 0;
    float laneWidth = 1.0f;  // units; copied from GameController when the scene starts
    std::vector<std::shared_ptr<Engine::Sprite>> tileSprites;  // tile skins; one is drawn per run
    std::shared_ptr<const SwayCurve> swayCurve = DefaultSwayCurve();
    LevelSong selectedSong;  // set by the scene builder (else the game data's selection)
    bool loadAudio = true;   // false: build from the beat map alone (tests, silent benchmarks)
    // When set, this beat map is used instead of reading the song's beat-map file.
    std::shared_ptr<const Song> preloadedSong;
    uint32_t randomSeed = 0;  // 0: a fresh seed per level

    // State.
    std::vector<Engine::Handle<Jumpable>> liveTiles;  // spawned tiles in spawn order, each at most once
    std::vector<TileMode> tileModes;
    Engine::Handle<Jumpable> lastTile;
    Song song;  // one loop of beats; later loops come from NodeAt
    bool hasSong = false;
    int nodeCount = 0;
    int spawnCursor = 0;
    float songLength = 0;
    std::shared_ptr<Engine::Sprite> runTileSprite;
    float lastSpawnTime = 0;
    std::array<bool, 3> starMarksPlaced{};
    std::array<bool, 4> percentMarksPlaced{};
    bool generating = true;
    bool isLevelReady = false;
    int groundPhaseRequests = 0;  // NextGroundPhase calls of this level

    void Start() override;
    void Update() override;

    void LoadBeatMap(const std::string& name, std::function<void(Song)> onComplete);
    void BuildLevel(Song loaded);
    void BuildTileModes(BeatAudio::Data::HardSong difficulty);
    struct Lateral {
        float x;
        bool close;
    };
    Lateral PlaceLaterally(int i);
    void SpawnTile(int i, bool initial);
    void SpawnAhead(bool force);
    void NextGroundPhase();

    PlatformController* TileAt(size_t index) const;
    // Beat k of play: the song's own beats, then in endless mode the same beats one song length
    // later per loop (Id + nodeCount each loop). Computed, so endless play never grows a list.
    Node NodeAt(int k) const;
    TileMode ModeAt(int k) const;
    // The most tiles (and fake tiles) alive at once over the whole song: those ahead within the
    // look-ahead plus those behind within keepBehindSeconds, with a little slack.
    int TilesAliveAtOnce() const;
    int FakeTilesAliveAtOnce() const;
    static std::shared_ptr<const SwayCurve> DefaultSwayCurve();
    // Fills an unset song (id −1) from the game data's selection, when there is one.
    static void ResolveSelectedSong(LevelSong& song);

private:
    bool storedMapDeleted_ = false;       // the stored beat map could not be played and is gone
    static constexpr int kPoolSlack = 2;  // copies beyond the counted window: a spawn lags by a beat at most
    static constexpr std::chrono::milliseconds kStartSavesWait{500};  // at most, behind the loading overlay
    void OnAudioLoaded();
    // The level cannot be built: the player is told (row 87 and why) and goes back to the menu.
    void FailLevel(const std::string& why);
    void LeaveLevel();  // back to the menu; the player has been told
    void SizePool();    // grows the pool to the map's needs while the level loads
    // The largest sum of weight(mode) over the beats inside any look-ahead + keep-behind window.
    int MostInWindow(int (*weight)(TileMode mode)) const;
    void PlaceMarkers(PlatformController& tile, float appear);
    int RandomRange(int minInclusive, int maxExclusive);  // like the engine's: min when the range is empty

    std::mt19937 random_;
};

}  // namespace Tonvale
