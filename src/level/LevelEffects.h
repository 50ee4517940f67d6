#pragma once
// Particle effects of the level are objects answering two named messages, so the level's logic
// does not depend on the particle system: "Play" (restart the effect) and "SetStartAlpha" (float,
// the alpha of the start colour). A visual behaviour on the effect object answers them.
namespace Engine {
class GameObject;
}

namespace Tonvale {

class LevelEffects {
public:
    // Activates the effect object and restarts it. Nothing for nullptr.
    static void Play(Engine::GameObject* effect);
    static void Hide(Engine::GameObject* effect);
    static void SetStartAlpha(Engine::GameObject* effect, float alpha);
};

}  // namespace Tonvale
