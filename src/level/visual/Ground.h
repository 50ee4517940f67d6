#pragma once
// The song's ground theme: background pictures that cross-fade from phase to phase, the phase
// colour broadcast to everything that follows the ground hue, the scenery sprites of the phase and
// one decoration object per theme. The theme is the selected song's id modulo the theme count.
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Singleton.h"

namespace Engine {
class Sprite;
class SpriteRenderer;
}  // namespace Engine

namespace Tonvale {

class GroundData;

class Ground final : public Engine::Singleton<Ground> {
public:
    using SpriteList = std::vector<std::shared_ptr<Engine::Sprite>>;

    // Scene references.
    Engine::Handle<Engine::GameObject> backgroundParent;              // holds the background images
    std::vector<Engine::Handle<Engine::SpriteRenderer>> backgrounds;  // one per phase; the first is set in the scene
    std::vector<Engine::Handle<Engine::GameObject>> decorations;      // one per theme index; slots may be empty
    int songId = -1;                                                  // -1: the game data's selected song
    float fogValue = 0.16f;                                           // brightness of the fog tint of a phase, 0..1

    // State.
    std::shared_ptr<const GroundData> theme;
    int phaseIndex = 0;
    int themeIndex = 0;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Fades the current picture out and the next phase's in over duration; broadcasts its colour.
    void NextPhase(float duration);
    Engine::Color PhaseColour() const;
    const SpriteList& PhaseScenery() const;
    int PhaseCount() const;

    // The packaged picture as a sprite (loaded once per process); nullptr when it cannot be read.
    static std::shared_ptr<Engine::Sprite> LoadSprite(const std::string& packagedPath, Engine::Vector2 pivot);

private:
    void Broadcast();
    // under: the picture fading out beneath the one fading in. With a solid material it is drawn
    // solid, its tint darkened by alpha instead of blended over the clear colour: one blended
    // full-screen picture during a fade instead of two, within a few levels of the blended look.
    void ShowImage(size_t index, float alpha, bool under = false);

    std::vector<SpriteList> scenery_;   // per phase
    std::vector<Engine::Color> tints_;  // each picture's tint as set in the scene
    SpriteList empty_;
    int fadingOut_ = -1, fadingIn_ = -1;
    float fadeTime_ = 0, fadeDuration_ = 0;
    Engine::EventToken phaseToken_ = 0;
};

}  // namespace Tonvale
