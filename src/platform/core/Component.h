#pragma once
#include "platform/core/Handle.h"

namespace Engine {

class GameObject;
class Transform;

// Anything attached to an object: behaviours, renderers, trigger volumes, UI elements.
class Component : public Object {
public:
    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    bool IsBehaviour() const { return isBehaviour_; }

protected:
    Component() = default;
    bool isBehaviour_ = false;

private:
    friend class GameObject;
    friend class World;
    GameObject* owner_ = nullptr;
    bool destroyRequested_ = false;
};

}  // namespace Engine
