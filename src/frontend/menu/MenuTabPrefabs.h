#pragma once
// Builders of the menu tab templates "Prefabs/Tab_Profile" and "Prefabs/Tab_Setting", and their
// registration (the app registers them with the other front-end templates).
namespace Engine {
class GameObject;
}

namespace Tonvale {

void BuildTabProfile(Engine::GameObject& root);
void BuildTabSetting(Engine::GameObject& root);
void RegisterMenuTabPrefabs();

}  // namespace Tonvale
