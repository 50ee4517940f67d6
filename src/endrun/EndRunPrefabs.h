#pragma once
// Templates of the end of a run ("Prefabs/DeadPopup", "Prefabs/PopupGameOver",
// "Prefabs/PopupTutorial", "Prefabs/Tutorial") and the play scene's installer that puts the real
// continue and results popups behind the run controller.
#include <string_view>

namespace Engine {
class GameObject;
}

namespace Tonvale {

class GameController;
class EndRunPopups;

inline constexpr std::string_view kDeadPopupPrefab = "Prefabs/DeadPopup";
inline constexpr std::string_view kPopupGameOverPrefab = "Prefabs/PopupGameOver";
inline constexpr std::string_view kPopupTutorialPrefab = "Prefabs/PopupTutorial";
inline constexpr std::string_view kTutorialPrefab = "Prefabs/Tutorial";

// Registers the four templates (again is harmless).
void RegisterEndOfRunPrefabs();

void BuildDeadPopup(Engine::GameObject& root);
void BuildPopupGameOver(Engine::GameObject& root);
void BuildPopupTutorial(Engine::GameObject& root);
void BuildTutorial(Engine::GameObject& root);

// For the "InGame" builder, inside its construction scope: the continue and results popups on an
// object that the run controller's `popups` then names, the autopilot when one is configured, and
// the first-run tutorial while it is not completed (one copy, however often the scene is built).
EndRunPopups& InstallEndRunPopups(GameController& game);

}  // namespace Tonvale
