/*
 * Ties the leaderboard to scene loading and to the two buttons that open it. Register sets up the
 * subscriptions, each loaded scene tries SetUpClient, and a tap leads to Open. Open tries
 * SetUpClient again, since the configuration may have been read after the scene was loaded.
 */
#include "leaderboard/LeaderboardHooks.h"

#include <string>

#include "endrun/PopupGameOver.h"
#include "frontend/profile/Menu_TabProfile.h"
#include "leaderboard/LeaderboardPrefabs.h"
#include "leaderboard/PopupLeaderboard.h"
#include "leaderboard/Server_Nox.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "player/GameResources.h"

namespace Tonvale::Systems::Leaderboard {

namespace {

Engine::Handle<PopupLeaderboard> popup;  // the scene's; gone with the scene

}  // namespace

void LeaderboardHooks::Register() {
    RegisterLeaderboardPrefabs();
    // Kept between calls, so running Register again replaces the subscriptions and a tap does not
    // call Open twice.
    static Engine::EventToken sceneToken = 0, profileToken = 0, resultsToken = 0;
    Engine::SceneManager::sceneLoaded.Unsubscribe(sceneToken);
    Menu_TabProfile::leaderboardTapped.Unsubscribe(profileToken);
    PopupGameOver::leaderboardTapped.Unsubscribe(resultsToken);
    sceneToken = Engine::SceneManager::sceneLoaded.Subscribe(
        [](Engine::Scene&, Engine::LoadSceneMode) { SetUpClient(); });
    profileToken = Menu_TabProfile::leaderboardTapped.Subscribe([] { Open(); });
    resultsToken = PopupGameOver::leaderboardTapped.Subscribe([] { Open(); });
}

void LeaderboardHooks::SetUpClient() {
    if (Server_Nox::isSetup || !GameResources::Exists()) return;
    const GameResources* resources = GameResources::Instance();
    if (!resources || resources->groundThemeCount == 0) return;  // the configuration is not read yet
    Server_Nox::SetUrl(resources->leaderboardUrl, std::to_string(resources->leaderboardModeId),
                       GameResources::LeaderboardKey());
}

PopupLeaderboard* LeaderboardHooks::Open() {
    SetUpClient();
    // The handle is empty before the first use and after the popup's scene is gone; both lead to a
    // new popup.
    if (!popup) {
        Engine::GameObject* made = Engine::Resources::Instantiate(kPopupLeaderboardPrefab);
        if (made) popup = made->GetComponent<PopupLeaderboard>();
    }
    PopupLeaderboard* p = popup.Get();
    // Shown over whatever asked for it: the results hold the popup queue while they are up.
    if (p && !p->isOpen) p->Show(nullptr);
    // Null when the prefab could not be made or carries no PopupLeaderboard.
    return p;
}

}  // namespace Tonvale::Systems::Leaderboard
