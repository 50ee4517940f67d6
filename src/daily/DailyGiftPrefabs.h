#pragma once
// Templates of the daily gift views: the popup "Prefabs/PopupDailyGift" and the profile tab's page
// laid into the tab's daily-reward container.
namespace Engine {
class GameObject;
class RectTransform;
}  // namespace Engine

namespace Tonvale {

class Menu_TabDailyGift;

inline constexpr const char* kPopupDailyGiftPrefab = "Prefabs/PopupDailyGift";

void BuildPopupDailyGift(Engine::GameObject& root);
// Fills the container with the page's cells, claim button and countdown; flightLayer is where the
// claimed gift flies (a full-screen rectangle over the currency bar).
// The chain's panel of days "Prefabs/DailyRewardsInterface" and its day line "Prefabs/ItemDailyRewardsUI".
void BuildDailyRewardsInterface(Engine::GameObject& root);
void BuildItemDailyRewardsUI(Engine::GameObject& root);
Menu_TabDailyGift& BuildTabDailyGift(Engine::RectTransform& container, Engine::RectTransform& flightLayer);

}  // namespace Tonvale
