#pragma once
// Particle effects of the level are objects answering named messages, so the level's logic does
// not depend on the particle system: "Play" (restart the effect), "SetStartAlpha" (float, the
// alpha of the start colour) and "GetStartAlpha" (float*, filled with that alpha). A visual
// behaviour on the effect object answers them.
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
    // The alpha of the effect's start colour as its look made it; `fallback` when nobody answers.
    static float StartAlpha(Engine::GameObject* effect, float fallback);
};

}  // namespace Tonvale
