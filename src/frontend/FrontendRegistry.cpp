/*
 * Fills the engine's scene and prefab registries with builder functions, so scenes and templates
 * are made by code when they are asked for by name. Both functions only register, and a name must
 * be registered before it is loaded.
 */
#include "frontend/FrontendScenes.h"
#include "frontend/music/OwnSongPrefabs.h"
#include "frontend/music/SongListPrefabs.h"
#include "frontend/popups/PopupPrefabs.h"
#include "frontend/shop/TabShopPrefabs.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"

namespace Tonvale {

void RegisterFrontendScenes() {
    // The builders take no arguments, so each lambda drops the scene it is handed.
    Engine::SceneManager::Register("SplashScreen", [](Engine::Scene&) { BuildSplashScreen(); });
    Engine::SceneManager::Register("LoadingScreen", [](Engine::Scene&) { BuildLoadingScreen(); });
    Engine::SceneManager::Register("Main Menu", [](Engine::Scene&) { BuildMainMenu(); });
    Engine::SceneManager::Register("ShopBall", [](Engine::Scene&) { BuildShopBall(); });
}

void RegisterFrontendPrefabs() {
    struct Template {
        const char* path;
        Engine::Resources::Factory factory;
    };
    // The path is the lookup key and must match the string used to load the template; the add-song
    // and import rows take theirs from shared constants.
    const Template templates[] = {
        {"Prefabs/PopupAskToQuit", BuildPopupAskToQuit},
        {"Prefabs/PopupAskToRate", BuildPopupAskToRate},
        {"Prefabs/PopupSetting", BuildPopupSetting},
        {"Prefabs/PopupSettingMenu", BuildPopupSettingMenu},
        {"Prefabs/GenreButton", BuildGenreButton},
        {"Top_Music", BuildTopMusic},
        {"UI_Song_Item", BuildSongCell},
        {kAddSongTemplate, BuildAddSongRow},
        {kImportRowTemplate, BuildImportRow},
        {"Prefabs/Tab_Shop", BuildTabShop},
        {"Prefabs/ItemBall", BuildItemBall},
        {"Prefabs/ItemBallShop", BuildItemBallShop},
        {"Prefabs/PopupShopBall", BuildPopupShopBall},
    };
    for (const Template& t : templates) Engine::Resources::RegisterPrefab(t.path, t.factory);
}

}  // namespace Tonvale
