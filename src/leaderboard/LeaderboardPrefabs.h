#pragma once
// Templates of the leaderboard views: the popup "Prefabs/PopupLeaderboard" and its row
// "Prefabs/ItemLeaderboard".
namespace Engine {
class GameObject;
}

namespace Tonvale::Systems::Leaderboard {

inline constexpr const char* kPopupLeaderboardPrefab = "Prefabs/PopupLeaderboard";
inline constexpr const char* kItemLeaderboardPrefab = "Prefabs/ItemLeaderboard";
inline constexpr int kPopupLeaderboardOrder =
    950;  // over the results and their tutorial hint, under the loading overlay

void BuildPopupLeaderboard(Engine::GameObject& root);
void BuildItemLeaderboard(Engine::GameObject& root);
void RegisterLeaderboardPrefabs();

}  // namespace Tonvale::Systems::Leaderboard
