#pragma once
// Puts the leaderboard into the game: its templates, the client's address from the game
// resources (once the configuration is read), and the popup opened by the profile tab's and the
// results' leaderboard buttons, one popup per scene.
namespace Tonvale::Systems::Leaderboard {

class PopupLeaderboard;

class LeaderboardHooks {
public:
    static void Register();
    // SetUrl from the game resources, when they have read the configuration.
    static void SetUpClient();
    // Opens the scene's popup, making it on first use; the popup now on screen, or null.
    static PopupLeaderboard* Open();
};

}  // namespace Tonvale::Systems::Leaderboard
