#pragma once
// Scene singletons: a class-wide Instance found on first use and remembered (through a handle, so
// a destroyed instance is never returned). Exists says whether there is one, looking it up the
// same way but quietly: ask it first where the singleton may be absent. PersistentSingleton: the first instance
// survives scene changes; a later copy destroys itself as it is created.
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
        if (T* found = Find()) return found;
        Debug::LogError("Singleton <b>" + TypeName<T>() + "</b> not found!!!");
        Debug::LogError("Singleton " + TypeName<T>() +
                        ": no object of the loaded scenes has it. Build it (in its scene, or with the persistent "
                        "services at start-up) before it is asked for, or ask Exists() first where it may be absent.");
        return nullptr;
    }
    static bool Exists() { return Find() != nullptr; }
    static void ClearInstance() { instance_.Reset(); }

protected:
    static inline Handle<T> instance_{};

private:
    static T* Find() {
        if (T* known = instance_.Get()) return known;
        T* found = World::FindObjectOfType<T>();
        if (found) instance_ = Handle<T>(found);
        return found;
    }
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
