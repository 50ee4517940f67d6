#pragma once
// A tile of the track (and, with a fake tile's tag, a fake tile): flies in when placed, may carry
// star, percent or gem markers, may sway or be flanked by fake tiles, scores the ball's landing and
// drops its fake tiles afterwards. Reset by the pool's spawn notification each time it is reused.
#include <array>
#include <functional>
#include <memory>

#include "level/IPoolSpawnable.h"
#include "level/TileMode.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace Engine {
class GameObject;
class Sprite;
class SpriteRenderer;
class Text;
class TriggerVolume;
}  // namespace Engine

namespace Tonvale {

// The sway shape: evaluated at the growing phase, times the amplitude, it is the tile's x.
using SwayCurve = std::function<float(float phase)>;

class PlatformController final : public Engine::Behaviour, public IPoolSpawnable {
public:
    float perfectRadius = 0.2f;  // units: a landing within this x distance of the centre is perfect

    // Scene references (the template builder sets them); any may be empty.
    Engine::Handle<Engine::GameObject> body;                // child that flies in and shakes
    Engine::Handle<Engine::GameObject> top;                 // child scaled up on landing
    Engine::Handle<Engine::SpriteRenderer> spriteRenderer;  // receives the run's tile skin
    Engine::Handle<Engine::GameObject> percentMarker;
    Engine::Handle<Engine::Text> percentLabel;
    std::array<Engine::Handle<Engine::GameObject>, 3> starMarkers;
    std::array<Engine::Handle<Engine::GameObject>, 3> starBursts;  // particle effects (LevelEffects)
    Engine::Handle<Engine::GameObject> gem;
    Engine::Handle<Engine::GameObject> gemBurst;

    Engine::Event<> onSpawned, onFlyInDone, onLanded, onPerfect;  // hooks for effects

    int starCount = 0;     // star markers shown, 0..3
    int percentShown = 0;  // the percent marker's value as placed (20, 40, 60, 80), 0 when hidden
    bool hasGem = false;
    Engine::Vector3 baseScale{1, 1, 1};  // local scale of `top` at creation
    TileMode mode = TileMode::Static;
    Engine::Handle<Engine::GameObject> fakeTileA, fakeTileB;

    void Awake() override;
    void LateUpdate() override;
    void Update() override;  // the sway
    void OnTriggerEnter(Engine::GameObject& other) override;
    void OnPoolSpawn() override;

    void SetSprite(const std::shared_ptr<Engine::Sprite>& sprite);
    void SettleBody();
    void FlyIn(Engine::Vector3 offset);
    // x = curve(phase) × amplitude every frame, phase += rate × frame time; once when !loop.
    void StartSway(std::shared_ptr<const SwayCurve> curve, float phase, float rate, float amplitude, bool loop);
    void StopSway();
    bool IsSwaying() const { return swaying_; }
    void ApplyMode(TileMode newMode, Engine::Vector3 position, float width, bool close);
    static Engine::GameObject* SpawnFakeTile(Engine::Vector3 position);
    void SetStarMarker(int count);
    void SetPercentMarker(int percent);
    void SetGem(bool on);
    void CollectStars();
    void CollectGem();
    void ClearHazards();
    void Shake();

    Engine::TriggerVolume* trigger() const;

private:
    void DropFakeTile(Engine::Handle<Engine::GameObject>& fake);

    Engine::Handle<Engine::TriggerVolume> trigger_;
    std::shared_ptr<const SwayCurve> swayCurve_;  // shared with the generator: reuse copies nothing
    float swayPhase_ = 0, swayRate_ = 0, swayAmplitude_ = 0;
    bool swaying_ = false, swayLoop_ = false;
};

}  // namespace Tonvale
