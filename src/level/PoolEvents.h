#pragma once
// Sends the spawn notification to every IPoolSpawnable component of an object.
namespace Engine {
class Component;
class GameObject;
class Transform;
}  // namespace Engine

namespace Tonvale {

class PoolEvents {
public:
    static void SendSpawn(Engine::Component& component);
    static void SendSpawn(Engine::GameObject& object);
    static void SendSpawn(Engine::Transform& transform);
};

}  // namespace Tonvale
