#pragma once
// Base of every scripted component. The runtime calls, in this order:
//   Awake (created) → OnEnable → Start (once, before the first Update) → Update (every frame)
//   → LateUpdate (after all updates of the frame) → OnTriggerEnter (trigger contacts)
//   → OnBecameInvisible → OnDisable → OnDestroy;  OnApplicationPause / OnApplicationFocus at any time.
// An object that is not active in the hierarchy receives none of them; Awake waits for the first
// activation. Destruction is deferred to the end of the frame.
#include <any>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace Engine {

class Behaviour : public Component {
public:
    ~Behaviour() override;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnTriggerEnter(GameObject& /*other*/) {}
    virtual void OnBecameInvisible() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}

    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    // Named messages (GameObject::SendMessage) this behaviour answers.
    void ListenMessage(std::string name, std::function<void(const std::any&)> handler);

protected:
    Behaviour() { isBehaviour_ = true; }

private:
    friend class GameObject;
    friend class World;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableDelivered_ = false;  // OnEnable called and OnDisable not yet
    bool started_ = false;
    bool startQueued_ = false;
    std::vector<std::pair<std::string, std::function<void(const std::any&)>>> messages_;
};

}  // namespace Engine
