#include "frontend/splash/SplashController.h"

#include <string>

#include "frontend/splash/LoadingScreen.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "player/GameData.h"
#include "player/PlayerStore.h"

namespace Tonvale {

void SplashController::Start() { StartRoutine(GoToFirstScene()); }

Engine::Routine SplashController::GoToFirstScene() {
    // One end of frame for the stored catalogue; the menu copes if it comes later.
    if (!GameData::catalogueReady) co_await Engine::EndOfFrame{};
    Engine::Debug::Log("first load: " + std::to_string(Engine::Time::realtimeSinceStartup()));
    std::string target = "Main Menu";
    if (PlayerStore::IS_1st_PLAYGAME()) {
        PlayerStore::SetIS_1st_PLAYGAME(false);
        target = "Ingame";
    }
    LoadingScreen::LoadScene("SplashScreen", target);
}

}  // namespace Tonvale
