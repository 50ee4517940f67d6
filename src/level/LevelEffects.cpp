/*
 * Controls effect objects through activation and named messages, and accepts a null effect
 * throughout.
 */
#include "level/LevelEffects.h"

#include "platform/core/GameObject.h"

namespace Tonvale {

void LevelEffects::Play(Engine::GameObject* effect) {
    if (!effect) return;
    effect->SetActive(true);
    effect->SendMessage("Play");
}

void LevelEffects::Hide(Engine::GameObject* effect) {
    if (effect) effect->SetActive(false);
}

void LevelEffects::SetStartAlpha(Engine::GameObject* effect, float alpha) {
    if (effect) effect->SendMessage("SetStartAlpha", alpha);
}

float LevelEffects::StartAlpha(Engine::GameObject* effect, float fallback) {
    float alpha = fallback;
    // The receiver gets the address of a local, so it must write during the call and not keep the
    // pointer.
    if (effect) effect->SendMessage("GetStartAlpha", &alpha);
    return alpha;
}

}  // namespace Tonvale
