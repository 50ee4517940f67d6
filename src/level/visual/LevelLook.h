#pragma once
// The shared look of the play scene's pieces, and the builders that dress the logic-only tiles,
// fake tiles, ball models and scenery with it. Materials and meshes are made once per process, so
// a tile copy adds renderers but no GPU objects, and equal tiles draw as one instanced call.
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace Engine {
class GameObject;
class Material;
class Mesh;
class Sprite;
}  // namespace Engine

namespace Tonvale {

class BallData;
struct BallLook;

class LevelLook {
public:
    static constexpr std::string_view TileTemplate = "Level/Look/Platform Alive";
    static constexpr std::string_view FakeTileTemplate = "Level/Look/Platform Dead";
    static constexpr std::string_view SceneryTemplate = "Level/Look/Environment OBJ";

    std::shared_ptr<Engine::Mesh> tileMesh;
    std::shared_ptr<Engine::Material> tileMaterial;  // follows the ground colour
    std::shared_ptr<Engine::Material> fakeTileMaterial;
    std::shared_ptr<Engine::Material> additive;       // glowing sprites
    std::shared_ptr<Engine::Material> flashMaterial;  // the ball's perfect flash
    std::vector<std::shared_ptr<Engine::Sprite>> tileSkins;
    std::shared_ptr<Engine::Sprite> star, gem, glow;
    std::shared_ptr<Engine::Sprite> hazard;                      // the fake tile's face
    std::vector<std::shared_ptr<Engine::Sprite>> percentLabels;  // 20 %, 40 %, 60 %, 80 %

    static LevelLook& Get();

    // Dressers over LevelRig's logic-only parts.
    static void DressTile(Engine::GameObject& root);
    static void DressFakeTile(Engine::GameObject& root);
    static void BuildScenery(Engine::GameObject& root);
    static void BuildBallModel(Engine::GameObject& root, const BallLook& look);
    // A burst of particles answering "Play" (EffectPlayer), world space.
    static Engine::GameObject& Burst(Engine::GameObject& parent, const char* name, Engine::Color color, int count,
                                     float speed, float size);
    // The same burst on an existing object.
    static Engine::GameObject& BurstOn(Engine::GameObject& o, Engine::Color color, int count, float speed, float size);

    // Registers the dressed tile, fake tile and scenery templates, and one ball model template
    // per catalogue ball under its model path (once each).
    static void RegisterTemplates(const BallData* balls);
};

}  // namespace Tonvale
