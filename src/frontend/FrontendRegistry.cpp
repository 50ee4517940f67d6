#include "frontend/FrontendScenes.h"
#include "frontend/PopupPrefabs.h"
#include "frontend/SongListPrefabs.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"

namespace Tonvale {

void RegisterFrontendScenes() {
    Engine::SceneManager::Register("SplashScreen", [](Engine::Scene&) { BuildSplashScreen(); });
    Engine::SceneManager::Register("LoadingScreen", [](Engine::Scene&) { BuildLoadingScreen(); });
    Engine::SceneManager::Register("Main Menu", [](Engine::Scene&) { BuildMainMenu(); });
}

void RegisterFrontendPrefabs() {
    struct Template {
        const char* path;
        Engine::Resources::Factory factory;
    };
    const Template templates[] = {
        {"Prefabs/PopupAskToQuit", BuildPopupAskToQuit},
        {"Prefabs/PopupAskToRate", BuildPopupAskToRate},
        {"Prefabs/PopupSetting", BuildPopupSetting},
        {"Prefabs/PopupSettingMenu", BuildPopupSettingMenu},
        {"Prefabs/GenreButton", BuildGenreButton},
        {"Top_Music", BuildTopMusic},
        {"UI_Song_Item", BuildSongCell},
    };
    for (const Template& t : templates) Engine::Resources::RegisterPrefab(t.path, t.factory);
}

}  // namespace Tonvale
