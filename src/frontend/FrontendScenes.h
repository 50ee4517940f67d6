#pragma once
// The front end's scenes ("SplashScreen", "LoadingScreen", "Main Menu") and templates (popups,
// song list items, filter button), registered by the app at start-up.
namespace Tonvale {

void RegisterFrontendScenes();
void RegisterFrontendPrefabs();

// The scene builders, for the registry and for tests.
void BuildSplashScreen();
void BuildLoadingScreen();
void BuildMainMenu();
// The long-lived objects the first scene makes (each keeps only its first instance).
void BuildPersistentServices();

}  // namespace Tonvale
