/*
 * Registers the game's scenes, prefabs and hooks with the engine at start-up and names the scene a
 * plain launch opens. The ball models are left to a callback stored in the shop's preview pool, so
 * that work waits until the pool calls it.
 */
#include "app/AppScenes.h"

#include "daily/DailyMenuHooks.h"
#include "endrun/EndRunPrefabs.h"
#include "frontend/FrontendScenes.h"
#include "frontend/menu/MenuTabPrefabs.h"
#include "frontend/shop/BallPreviewPool.h"
#include "leaderboard/LeaderboardHooks.h"
#include "level/visual/LevelLook.h"
#include "platform/core/Scene.h"
#include "platform/ui/UiGallery.h"
#include "player/GameResources.h"
#include "scenes/InGameScene.h"

namespace Beatbound {

void RegisterScenes() {
    Tonvale::RegisterFrontendScenes();
    Tonvale::RegisterFrontendPrefabs();
    Tonvale::RegisterMenuTabPrefabs();
    Tonvale::RegisterEndOfRunPrefabs();
    Tonvale::InGameScene::Register();
    Tonvale::DailyMenuHooks::Register();
    Tonvale::Systems::Leaderboard::LeaderboardHooks::Register();
    // The shops show each ball's model as the play scene builds it.
    Tonvale::BallPreviewPool::prepareModels = [] {
        // Looked up at each call, not captured: without a GameResources instance nothing is
        // registered.
        if (Tonvale::GameResources* resources = Tonvale::GameResources::Instance())
            Tonvale::LevelLook::RegisterTemplates(resources->ballData.get());
    };
    Engine::RegisterUiGalleryScene();
}

std::string FirstScene() { return "SplashScreen"; }

}  // namespace Beatbound
