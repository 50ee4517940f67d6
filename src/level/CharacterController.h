#pragma once
// The ball. Its forward position is the run's distance, so it reaches each tile exactly when the
// clock reaches the tile's beat; its height follows a curve from the tile it last landed on to the
// next one; its x follows the player's finger (or the arrow and A/D keys). Landing starts the next
// hop; missing lets the curve carry it below the track, and falling under y = −2, touching a fake
// tile or the dead ground ends it.
#include <functional>
#include <memory>

#include "platform/core/Math.h"
#include "platform/core/Singleton.h"

namespace Engine {
class Material;
}

namespace Tonvale {

class Jumpable;

class CharacterController final : public Engine::Singleton<CharacterController> {
public:
    // Scene references.
    Engine::Handle<Engine::GameObject> model;                                    // the visual model (child)
    Engine::Handle<Engine::GameObject> smokeEffect, sparkEffect, perfectEffect;  // "Smoke", "Spark", "Perfect"
    std::shared_ptr<Engine::Material> flashMaterial;                             // flashed on a perfect landing
    Engine::Color flashIdle{1, 1, 1, 0};
    Engine::Color flashLit{1, 1, 1, 1};
    // Builds the model of a ball id under the parent, or returns nullptr for the first child.
    std::function<Engine::GameObject*(int ballId, Engine::Transform& parent)> createModel;

    // Tuning.
    float maxHopHeight = 3.5f;  // units
    float minHopHeight = 1.5f;  // units
    float laneWidth = 1.0f;     // units; copied from GameController
    Engine::Vector3 rollAxis = Engine::Vector3::Right();
    float rollSpeed = 500.0f;      // degrees per second while steering
    float follow = 0.5f;           // share of the way to the target taken per frame
    float baseSensitivity = 1.6f;  // steering gain at sensitivity setting 0
    float keySteerSpeed = 3.0f;    // units per second while an arrow or A/D key is held
    float restRadius = 0.3f;       // units: passing the next tile closer than this, the ball waits on it
    float deathHeight = -2.0f;     // units

    // State.
    float distance = 0;
    Engine::Handle<Jumpable> currentTile, nextTile;
    bool needsHop = true;
    float targetX = 0;
    bool touching = false, wasTouching = false;
    Engine::Vector2 touchPosition{}, touchStart{};
    float xAtTouchStart = 0;
    float sensitivity = 2.0f;
    float unitsPerPixel = 0;
    Engine::Vector3 hopStart{}, hopControl{}, hopEnd{};
    float hopProgress = 0;
    float hopHeight = 0;
    Engine::Vector3 target{};
    int landings = 0;
    int ballId = 0;
    bool justLanded = true;
    int hopTileId = 0;
    float smokeAlpha = 1.0f;  // start-colour alpha of the smoke; the look's own alpha once loaded
    Engine::Color flashColor{1, 1, 1, 0};

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;
    void OnTriggerEnter(Engine::GameObject& other) override;

    void LoadBallModel(int id);
    void StartRun();
    void Dead();
    void Revive();
    Jumpable* CurrentTile() const;
    Jumpable* NextTile() const;

    void ReadTouch();
    void Steer(Engine::Vector2 position);
    void Move();
    void SetUpHop();
    Jumpable* FindNextTile();
    static Engine::Vector3 QuadraticPoint(float t, Engine::Vector3 a, Engine::Vector3 b, Engine::Vector3 c);
    void PlayPerfectFlash();

private:
    // Steering gain from the portrait column's width, checked each frame for a resize.
    void FitSteeringToScreen();
    int steeringWidth_ = -1;  // pixels the gain was set for
    void SetFlash(Engine::Color c);
    Engine::EventToken landingToken_ = 0;
};

}  // namespace Tonvale
