#pragma once
// The play logic of the "InGame" scene without its look: run controller, generator, pool with its
// tile templates, ball, score, tap-to-start overlay, music player and stand-in popups, wired
// together. The scene builder adds the visuals on top; tests and benchmarks play on it as it is.
// Build inside a construction scope (as scene builders run) so fields can be set before Awake.
#include <string>
#include <string_view>

#include "level/LevelSong.h"
#include "platform/core/Handle.h"

namespace Engine {
class GameObject;
}
namespace Tonvale {
namespace BeatAudio {
class LoadMusicData;
}
class CharacterController;
class DefaultEndRunPopups;
class GameController;
class GenMap;
class Pool;
class ScoreControl;
class TapToStart;

class LevelRig {
public:
    static constexpr std::string_view TileTemplate = "Level/Platform Alive";
    static constexpr std::string_view FakeTileTemplate = "Level/Platform Dead";

    struct Options {
        int tileCount = 48;      // copies behind "Platfom Alive": the tiles within reach ahead and behind
        int fakeTileCount = 40;  // copies behind "Platfom Dead"
        std::string tileTemplate{TileTemplate};
        std::string fakeTileTemplate{FakeTileTemplate};
        int tutorialTiles = 0;  // GenMap::tutorialTiles
    };

    struct Objects {
        Engine::Handle<GameController> game;
        Engine::Handle<GenMap> map;
        Engine::Handle<Pool> pool;
        Engine::Handle<CharacterController> ball;
        Engine::Handle<ScoreControl> score;
        Engine::Handle<TapToStart> tapToStart;
        Engine::Handle<BeatAudio::LoadMusicData> music;
        Engine::Handle<DefaultEndRunPopups> popups;
        Engine::Handle<Engine::GameObject> track;
    };

    // Registers the logic-only tile templates under TileTemplate and FakeTileTemplate (once).
    static void RegisterTemplates();
    // What a tile, a fake tile and the ball need to play; visuals are added beside these parts.
    static void BuildTile(Engine::GameObject& root);
    static void BuildFakeTile(Engine::GameObject& root);
    static void BuildBall(Engine::GameObject& root);

    static Objects Build(const LevelSong& song, const Options& options);
    static Objects Build(const LevelSong& song) { return Build(song, Options{}); }
};

}  // namespace Tonvale
