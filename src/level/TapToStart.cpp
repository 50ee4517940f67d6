/*
 * Polls for a tap or key while the overlay is active and holds the level still behind it. The
 * first update that finds the level ready freezes it; a start request then begins the run and
 * deactivates the overlay, and OnDisable thaws whatever was held. Showing the overlay again
 * repeats the cycle with fresh lists.
 */
#include "level/TapToStart.h"

#include "level/CharacterController.h"
#include "level/GenMap.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/World.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/RectTransform.h"
#include "services/LogEventController.h"

namespace Tonvale {

using Engine::Input;

void TapToStart::Update() {
    // Waits for the level to be ready, as the freeze is a single pass over the objects existing
    // then. It comes before the blocked check, so an open popup does not delay it.
    if (!frozen_ && GenMap::Exists() && GenMap::Instance()->isLevelReady) FreezeLevel();
    if (blocked && blocked()) return;
    bool began = Input::GetKeyDown(Engine::KeyCode::Space) || Input::GetKeyDown(Engine::KeyCode::Return);
    if (const Engine::Touch* touch = Input::GameTouch(); touch && touch->phase == Engine::TouchPhase::Began) {
        began = true;
        if (Engine::GameObject* button = settingsButton.Get())
            if (auto* rect = Engine::RectTransform::Of(*button);
                rect && button->activeInHierarchy() && rect->ContainsScreenPoint(touch->position))
                began = false;
    }
    if (began) OnClick_PlayGame();
}

void TapToStart::OnDisable() { ThawLevel(); }

void TapToStart::FreezeLevel() {
    frozen_ = true;
    Engine::World::ForEachObject([this](Engine::GameObject& o) {
        if (!o.activeInHierarchy() || o.IsDestroying()) return;
        // Particles already paused are not recorded, so ThawLevel does not resume something that
        // was paused for another reason; the enabled check below does the same for behaviours.
        if (auto* p = o.GetComponent<Engine::ParticleSystem>(); p && !p->paused) {
            p->paused = true;
            heldParticles_.emplace_back(p);
        }
        if (Engine::Behaviour* b = heldBehaviour ? heldBehaviour(o) : nullptr; b && b->enabled()) {
            b->SetEnabled(false);
            stoppedBehaviours_.emplace_back(b);
        }
    });
}

void TapToStart::ThawLevel() {
    if (!frozen_) return;
    frozen_ = false;
    // The handles let objects destroyed during the wait be skipped.
    for (const auto& h : heldParticles_)
        if (Engine::ParticleSystem* p = h.Get()) p->paused = false;
    for (const auto& h : stoppedBehaviours_)
        if (Engine::Behaviour* b = h.Get()) b->SetEnabled(true);
    heldParticles_.clear();
    stoppedBehaviours_.clear();
}

void TapToStart::OnClick_PlayGame() {
    // The overlay waits behind the loading screen until the level is built.
    GenMap* map = GenMap::Exists() ? GenMap::Instance() : nullptr;
    // Before the level is ready a tap is dropped, not remembered, and the overlay stays up.
    if (!map || !map->isLevelReady) return;
    if (CharacterController* ball = CharacterController::Instance()) ball->StartRun();
    gameObject().SetActive(false);
}

void TapToStart::OnClick_Setting() {
    LogEventController::LogEvent("Button_Click_Ingame_Setting");
    settingsRequested.Raise();
}

}  // namespace Tonvale
