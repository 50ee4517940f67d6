#include "level/TapToStart.h"

#include "level/CharacterController.h"
#include "level/GenMap.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/ui/RectTransform.h"
#include "services/LogEventController.h"

namespace Tonvale {

using Engine::Input;

void TapToStart::Update() {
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

void TapToStart::OnClick_PlayGame() {
    // The overlay waits behind the loading screen until the level is built.
    GenMap* map = GenMap::Exists() ? GenMap::Instance() : nullptr;
    if (!map || !map->isLevelReady) return;
    if (CharacterController* ball = CharacterController::Instance()) ball->StartRun();
    gameObject().SetActive(false);
}

void TapToStart::OnClick_Setting() {
    LogEventController::LogEvent("Button_Click_Ingame_Setting");
    settingsRequested.Raise();
}

}  // namespace Tonvale
