#pragma once
// The front end's scenes ("SplashScreen", "LoadingScreen", "Main Menu", "ShopBall") and templates (popups,
// song list items, filter button), registered by the app at start-up.
namespace Engine {
class GameObject;
}

namespace Tonvale {

void RegisterFrontendScenes();
void RegisterFrontendPrefabs();

// The scene builders, for the registry and for tests.
void BuildSplashScreen();
void BuildLoadingScreen();
void BuildMainMenu();
void BuildShopBall();
void BuildItemBallShop(Engine::GameObject& root);   // "Prefabs/ItemBallShop"
void BuildPopupShopBall(Engine::GameObject& root);  // "Prefabs/PopupShopBall"
// The long-lived objects the first scene makes (each keeps only its first instance).
void BuildPersistentServices();

}  // namespace Tonvale
