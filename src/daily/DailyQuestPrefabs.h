#pragma once
// Templates of the daily quest panel "Prefabs/DailyQuestInterface" and of its quest cell
// "Prefabs/ItemDailyQuestUI", registered with the other daily templates.
namespace Engine {
class GameObject;
}

namespace Tonvale {

void BuildDailyQuestInterface(Engine::GameObject& root);
void BuildItemDailyQuestUI(Engine::GameObject& root);

}  // namespace Tonvale
