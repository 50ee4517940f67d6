#pragma once
// Builders of the shop tab's templates, registered by the front end.
namespace Engine {
class GameObject;
}

namespace Tonvale {

void BuildTabShop(Engine::GameObject& root);   // "Prefabs/Tab_Shop"
void BuildItemBall(Engine::GameObject& root);  // "Prefabs/ItemBall"

}  // namespace Tonvale
