#include "scenes/InGameBack.h"

#include "frontend/popups/PopupManager.h"
#include "frontend/splash/LoadingScreen.h"
#include "level/TapToStart.h"
#include "platform/core/GameObject.h"
#include "scenes/InGameScene.h"

namespace Tonvale {

namespace {
constexpr const char* kSceneMainMenu = "Main Menu";
}  // namespace

void InGameBack::LateUpdate() {
    if (!PopupManager::TakeBack() || leaving) return;
    // Only the overlay that waits for a tap leaves: not the ball's fall, nor a change of scene.
    const TapToStart* tap = tapToStart.Get();
    if (!tap || !tap->gameObject().activeInHierarchy() || LoadingScreen::IsCovering()) return;
    leaving = true;
    LoadingScreen::LoadScene(InGameScene::Name, kSceneMainMenu);
}

}  // namespace Tonvale
