#pragma once
// A named object in a scene: tag, active flag, transform and the components it owns.
#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Transform.h"

namespace Engine {

class Scene;

class GameObject final : public Object {
public:
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    // Creates an object in the active scene (or under parent, in the parent's scene).
    static GameObject& Create(std::string name, Transform* parent = nullptr);
    // Deferred to the end of the frame; the object stops receiving calls at once.
    static void Destroy(GameObject& object);
    static void Destroy(Component& component);
    // Moves the object's root into the scene that survives scene changes.
    static void DontDestroyOnLoad(GameObject& object);
    // The first active object with this name in the loaded scenes.
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);

    ~GameObject() override;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene* scene() const { return scene_; }
    Handle<GameObject> handle() { return Handle<GameObject>(*this); }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool CompareTag(std::string_view t) const { return tag == t; }
    bool IsDestroying() const { return destroying_; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyRequested_) return t;
        return nullptr;
    }

    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : transform_.children())
            if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }

    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (Transform* child : transform_.children())
            child->gameObject().GetComponentsInChildren<T>(out, includeInactive);
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Calls every handler that a behaviour of this object registered under the name.
    // Returns false when none answers.
    bool SendMessage(std::string_view message, const std::any& argument = {});

    // Renderer: the object's last visible renderer left every camera's view.
    void NotifyBecameInvisible();

private:
    friend class Transform;
    friend class World;
    friend class Scene;
    GameObject(std::string objectName, Scene& owner);

    void Attach(std::unique_ptr<Component> component);
    void OnParentChanged(bool wasActiveInHierarchy);
    void UpdateActiveInHierarchy();
    void MoveTree(Scene& target);

    Transform transform_;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroying_ = false;
};

}  // namespace Engine
