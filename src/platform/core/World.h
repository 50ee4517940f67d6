#pragma once
// The runtime's object world: the loaded scenes, the frame step and the deferred work of a frame.
// Frame order: scene loads → before-update hooks → Start → Update → routines → after-update hooks
// (tweens) → LateUpdate → trigger contacts → render hooks → end-of-frame routines → destruction.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace Engine {

enum class FramePhase { BeforeUpdate, AfterUpdate, AfterLateUpdate, Render, EndOfFrame, Count };

class World {
public:
    static void Step(float unscaledDt);
    static bool IsStepping();

    // Deferred destruction and pending scene loads, also callable between frames (tests).
    static void ProcessDestroyed();

    // Systems (tweens, audio, HTTP, renderer) hook into the frame. Returns an id for RemoveHook.
    static int AddHook(FramePhase phase, std::function<void()> hook);
    static void RemoveHook(int id);

    static void SendApplicationPause(bool paused);
    static void SendApplicationFocus(bool focused);

    // Objects built inside a construction scope get their Awake/OnEnable when the scope ends, so
    // builders can set fields first (scene builders and template factories run inside one).
    static void BeginConstruction();
    static void EndConstruction();

    template <class T>
    static T* FindObjectOfType() {
        T* found = nullptr;
        ForEachObject([&](GameObject& o) {
            if (found || !o.activeInHierarchy() || o.IsDestroying()) return;
            found = o.GetComponent<T>();
        });
        return found;
    }
    static void ForEachObject(const std::function<void(GameObject&)>& fn);

    // Unloads everything, the persistent scene included, and forgets registrations of nothing.
    static void Reset();

    static Scene& PersistentScene();

    // Raised at the start of Reset, so systems holding per-world state can drop it.
    static inline Event<> resetting;

private:
    friend class GameObject;
    friend class SceneManager;
    friend class Behaviour;
    friend class Resources;
    static void DeliverActivation(GameObject& object, bool nowActive);
    static void EnableBehaviour(Behaviour& b);
    static void DisableBehaviour(Behaviour& b);
    static void QueueStart(Behaviour& b);
    static void DestroyObjectNow(GameObject& object);
    static void ProcessSceneOperations();
};

}  // namespace Engine
