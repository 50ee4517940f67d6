#pragma once
// Scene singletons: a class-wide Instance found on first use and remembered (through a handle, so
// a destroyed instance is never returned). PersistentSingleton: the first instance survives scene
// changes; a later copy destroys itself as it is created.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/TypeName.h"
#include "platform/core/World.h"

namespace Engine {

template <class T>
class Singleton : public Behaviour {
public:
    static T* Instance() {
        if (T* known = instance_.Get()) return known;
        T* found = World::FindObjectOfType<T>();
        if (!found) {
            Debug::LogError("Singleton <b>" + TypeName<T>() + "</b> not found!!!");
            return nullptr;
        }
        instance_ = Handle<T>(found);
        return found;
    }
    static bool Exists() { return instance_.IsValid(); }
    static void ClearInstance() { instance_.Reset(); }

protected:
    static inline Handle<T> instance_{};
};

template <class T>
class PersistentSingleton : public Singleton<T> {
public:
    void Awake() final {
        T* self = static_cast<T*>(this);
        T* known = Singleton<T>::instance_.Get();
        if (known && known != self) {
            GameObject::Destroy(this->gameObject());
            return;
        }
        Singleton<T>::instance_ = Handle<T>(self);
        GameObject::DontDestroyOnLoad(this->gameObject());
        OnCreated();
    }

protected:
    // Awake of the one instance that stays.
    virtual void OnCreated() {}
};

}  // namespace Engine
