/*
 * Builds a playable level without visuals: Build registers the tile templates, creates each object
 * with its component, connects them through fields and returns handles to them. Pool entries name
 * tiles by template, so the tile builders run through Resources, while the ball is built directly.
 * Tiles, fake tiles and the ball each get a tag, a trigger and child objects; collision code such
 * as PlatformController::OnTriggerEnter compares the tags.
 */
#include "level/LevelRig.h"

#include "level/CharacterController.h"
#include "level/DefaultEndRunPopups.h"
#include "level/GameController.h"
#include "level/GenMap.h"
#include "level/Jumpable.h"
#include "level/PlatformController.h"
#include "level/Pool.h"
#include "level/ScoreControl.h"
#include "level/TapToStart.h"
#include "music/engine/LoadMusicData.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Trigger.h"

namespace Tonvale {

using Engine::GameObject;
using Engine::TriggerVolume;

namespace {

// Trigger sizes, units. A tile's landing volume reaches 0.32 beside its centre with the ball's
// radius, past the 0.3 at which the ball waits on it; a fake tile reaches only 0.2, so a ball
// landing 0.29 off its tile toward a fake tile half a lane away stays clear of it.
constexpr float kBallRadius = 0.1f;
// Reach is half the width plus the ball's radius: 0.22 + 0.1 = 0.32.
constexpr float kTileWidth = 0.44f;
constexpr float kFakeTileWidth = 0.2f;
constexpr float kTileHeight = 0.5f;
constexpr float kTileDepth = 0.6f;

GameObject& Child(GameObject& parent, const char* name, bool active = true) {
    GameObject& child = GameObject::Create(name, &parent.transform());
    child.SetActive(active);
    return child;
}

}  // namespace

// PlatformController::Awake looks up the trigger and copies the scale of top, so it must not run
// before this builder has finished: top is assigned only after AddComponent.
void LevelRig::BuildTile(GameObject& root) {
    root.tag = "Jumpable";
    auto& trigger = root.AddComponent<TriggerVolume>();
    trigger.size = {kTileWidth, kTileHeight, kTileDepth};
    root.AddComponent<Jumpable>();
    auto& tile = root.AddComponent<PlatformController>();
    GameObject& body = Child(root, "Body");
    tile.body = body;
    tile.top = Child(body, "Top");
    for (size_t i = 0; i < 3; ++i) {
        // Names count from 1 and the arrays from 0, so StarMarker1 is starMarkers[0]. Both kinds
        // start inactive until a tile is given stars.
        tile.starMarkers[i] = Child(root, ("StarMarker" + std::to_string(i + 1)).c_str(), false);
        tile.starBursts[i] = Child(root, ("StarBurst" + std::to_string(i + 1)).c_str(), false);
    }
    tile.percentMarker = Child(root, "PercentMarker", false);
    tile.gem = Child(root, "Gem", false);
    tile.gemBurst = Child(root, "GemBurst", false);
}

// A fake tile gets only a body; top, markers and gem stay empty handles, which PlatformController
// checks before use.
void LevelRig::BuildFakeTile(GameObject& root) {
    root.tag = "Fake Jumpable";
    auto& trigger = root.AddComponent<TriggerVolume>();
    trigger.size = {kFakeTileWidth, kTileHeight, kTileDepth};
    root.AddComponent<Jumpable>();
    auto& tile = root.AddComponent<PlatformController>();
    tile.body = Child(root, "Body");
}

void LevelRig::BuildBall(GameObject& root) {
    root.tag = "Player";
    auto& trigger = root.AddComponent<TriggerVolume>();
    trigger.shape = TriggerVolume::Shape::Sphere;
    trigger.radius = kBallRadius;
    GameObject& model = Child(root, "Model");
    Child(model, "Smoke");
    Child(model, "Spark");
    Child(model, "Perfect", false);
    root.AddComponent<CharacterController>();
}

// A name that is already registered is left alone, so templates registered earlier under these
// names win and repeated calls change nothing.
void LevelRig::RegisterTemplates() {
    if (!Engine::Resources::HasPrefab(TileTemplate))
        Engine::Resources::RegisterPrefab(std::string(TileTemplate), BuildTile);
    if (!Engine::Resources::HasPrefab(FakeTileTemplate))
        Engine::Resources::RegisterPrefab(std::string(FakeTileTemplate), BuildFakeTile);
}

LevelRig::Objects LevelRig::Build(const LevelSong& song, const Options& options) {
    RegisterTemplates();
    Objects o;

    GameObject& music = GameObject::Create("Music");
    o.music = &music.AddComponent<BeatAudio::LoadMusicData>();

    GameObject& popups = GameObject::Create("EndRunPopups");
    o.popups = &popups.AddComponent<DefaultEndRunPopups>();

    GameObject& track = GameObject::Create("Track");
    o.track = track;

    GameObject& overlay = GameObject::Create("TapToStart");
    o.tapToStart = &overlay.AddComponent<TapToStart>();

    GameObject& pool = GameObject::Create("Pool");
    Pool& p = pool.AddComponent<Pool>();
    p.entries.push_back({std::string(Pool::PlatformAlive), options.tileTemplate, options.tileCount, {}, 0});
    p.entries.push_back({std::string(Pool::PlatformDead), options.fakeTileTemplate, options.fakeTileCount, {}, 0});
    o.pool = &p;

    GameObject& map = GameObject::Create("GenMap");
    GenMap& g = map.AddComponent<GenMap>();
    g.selectedSong = song;
    g.tutorialTiles = options.tutorialTiles;
    o.map = &g;

    GameObject& game = GameObject::Create("GameController");
    GameController& c = game.AddComponent<GameController>();
    c.track = track;
    c.tapToStartPanel = overlay;
    c.popups = popups;
    c.music = o.music;
    o.game = &c;

    GameObject& ball = GameObject::Create("Ball");
    BuildBall(ball);
    // BuildBall adds this component, so the lookup has to follow that call.
    o.ball = ball.GetComponent<CharacterController>();

    GameObject& score = GameObject::Create("Score");
    o.score = &score.AddComponent<ScoreControl>();
    return o;
}

}  // namespace Tonvale
