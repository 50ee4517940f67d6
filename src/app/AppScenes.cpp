#include "app/AppScenes.h"

#include "endrun/EndRunPrefabs.h"
#include "frontend/FrontendScenes.h"
#include "scenes/InGameScene.h"
#include "platform/core/Scene.h"
#include "platform/ui/UiGallery.h"

namespace Beatbound {

void RegisterScenes() {
    Tonvale::RegisterFrontendScenes();
    Tonvale::RegisterFrontendPrefabs();
    Tonvale::RegisterEndOfRunPrefabs();
    Tonvale::InGameScene::Register();
    Engine::RegisterUiGalleryScene();
}

std::string FirstScene() {
    return "SplashScreen";
}

}  // namespace Beatbound
