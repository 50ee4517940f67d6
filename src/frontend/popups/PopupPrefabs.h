#pragma once
// Builders of the popup templates ("Prefabs/PopupAskToQuit", "Prefabs/PopupAskToRate",
// "Prefabs/PopupSetting", "Prefabs/PopupSettingMenu").
namespace Engine {
class GameObject;
}

namespace Tonvale {

void BuildPopupAskToQuit(Engine::GameObject& root);
void BuildPopupAskToRate(Engine::GameObject& root);
void BuildPopupSetting(Engine::GameObject& root);
void BuildPopupSettingMenu(Engine::GameObject& root);

}  // namespace Tonvale
