/*
 * Builds objects inside scenes, keeps their activity flags in step with the transform tree, and
 * decides when behaviours are woken, enabled and disabled. A scene owns its objects and an object
 * owns its components, while World delivers the enable and disable calls. Activity changes run
 * from SetActive or a new parent through UpdateActiveInHierarchy and down the subtree. Destroying
 * only sets flags and fills queues in the shared State. Callbacks can re-enter this code, so flags
 * are set before a call and checked again after it.
 */
#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/WorldState.h"

namespace Engine {

using detail::State;

Transform& Component::transform() const { return owner_->transform(); }

GameObject::GameObject(std::string objectName, Scene& owner)
    : name(std::move(objectName)), transform_(*this), scene_(&owner) {}

GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name, Transform* parent) {
    auto& s = State();
    Scene* scene = parent ? parent->gameObject().scene_ : s.active;
    if (!scene) {
        // No scene loaded yet (tests, start-up): objects go to an implicit untitled scene.
        auto untitled = std::make_unique<Scene>();
        untitled->name_ = "Untitled";
        untitled->loaded_ = true;
        // Becoming the active scene lets the next parentless Create reuse this one instead of
        // adding another.
        s.active = untitled.get();
        s.scenes.push_back(std::move(untitled));
        scene = s.active;
    }
    // The constructor is private, so make_unique cannot reach it.
    scene->objects_.push_back(std::unique_ptr<GameObject>(new GameObject(std::move(name), *scene)));
    GameObject& object = *scene->objects_.back();
    if (parent) {
        object.transform_.parent_ = parent;
        parent->children_.push_back(&object.transform_);
        // A new object has activeSelf_ true, so its state is simply the parent's. With no
        // components yet, there is nobody to notify and the flag can be set directly.
        object.activeInHierarchy_ = parent->gameObject().activeInHierarchy_;
        object.transform_.MarkDirty();
    }
    return object;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    component->owner_ = this;
    Component& c = *component;
    components_.push_back(std::move(component));
    // On an inactive object the behaviour is only stored, and its Awake waits for activation.
    if (c.IsBehaviour() && activeInHierarchy_ && !destroying_) {
        auto& s = State();
        auto& b = static_cast<Behaviour&>(c);
        if (s.constructionDepth > 0) {
            // While constructionDepth is above zero, Awake is postponed by queueing the behaviour.
            s.constructionQueue.emplace_back(b);
        } else {
            // Set before the call, so that a re-entrant SetEnabled inside Awake does not run Awake
            // again.
            b.awoken_ = true;
            b.Awake();
            // Awake may have disabled the behaviour, or deactivated or destroyed its object, so
            // all three are tested again.
            if (b.enabled_ && activeInHierarchy_ && !destroying_) World::EnableBehaviour(b);
        }
    }
}

void GameObject::UpdateActiveInHierarchy() {
    bool parentActive = !transform_.parent_ || transform_.parent_->gameObject().activeInHierarchy_;
    // With an active parent but activeSelf_ false, now stays false. Activating the parent
    // therefore leaves this object and its whole subtree untouched.
    bool now = activeSelf_ && parentActive;
    bool changed = now != activeInHierarchy_;
    if (!changed) return;  // nothing below can change either
    activeInHierarchy_ = now;
    // Parent first on activation (Awake order follows the tree), children first on deactivation.
    if (now) World::DeliverActivation(*this, true);
    auto& kids = transform_.children_;
    // Indexing rereads the size on each pass, because callbacks may add children and invalidate
    // iterators.
    for (size_t i = 0; i < kids.size(); ++i) kids[i]->gameObject().UpdateActiveInHierarchy();
    if (!now) World::DeliverActivation(*this, false);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    UpdateActiveInHierarchy();
}

// Moves this object and its children into another scene's ownership.
void GameObject::MoveTree(Scene& target) {
    if (scene_ != &target) {
        auto& source = scene_->objects_;
        auto it = std::find_if(source.begin(), source.end(), [&](const auto& p) { return p.get() == this; });
        if (it != source.end()) {
            // Only the owning pointer moves; the object keeps its address, so transforms and
            // handles that refer to it stay valid.
            target.objects_.push_back(std::move(*it));
            source.erase(it);
        }
        scene_ = &target;
    }
    for (Transform* child : transform_.children_) child->gameObject().MoveTree(target);
}

void GameObject::OnParentChanged(bool /*wasActiveInHierarchy*/) {
    // A child joins its parent's scene.
    if (transform_.parent_) MoveTree(*transform_.parent_->gameObject().scene_);
    // Runs after the move, so activation callbacks already see the new scene.
    UpdateActiveInHierarchy();
}

void GameObject::Destroy(GameObject& object) {
    if (object.destroying_) return;
    // The whole subtree is flagged at once, but only the top object is queued. A later Destroy on
    // a flagged child returns early.
    std::function<void(GameObject&)> mark = [&](GameObject& o) {
        o.destroying_ = true;
        for (Transform* child : o.transform_.children_) mark(child->gameObject());
    };
    mark(object);
    State().pendingDestroy.emplace_back(object);
}

void GameObject::Destroy(Component& component) {
    if (component.destroyRequested_) return;
    // GetComponent skips the component from here on, although it is still attached.
    component.destroyRequested_ = true;
    State().pendingComponentDestroy.emplace_back(component);
}

void GameObject::DontDestroyOnLoad(GameObject& object) {
    // The root is moved because a child has to share its parent's scene.
    object.transform_.root().gameObject().MoveTree(*State().persistent);
}

GameObject* GameObject::Find(std::string_view objectName) {
    GameObject* found = nullptr;
    World::ForEachObject([&](GameObject& o) {
        // The callback cannot end the walk, so !found is what keeps the first match.
        if (!found && o.activeInHierarchy_ && !o.destroying_ && o.name == objectName) found = &o;
    });
    return found;
}

GameObject* GameObject::FindWithTag(std::string_view t) {
    GameObject* found = nullptr;
    World::ForEachObject([&](GameObject& o) {
        if (!found && o.activeInHierarchy_ && !o.destroying_ && o.tag == t) found = &o;
    });
    return found;
}

bool GameObject::SendMessage(std::string_view message, const std::any& argument) {
    // Inactive objects and disabled behaviours still answer; only destruction silences them.
    if (destroying_) return false;
    bool answered = false;
    for (size_t i = 0; i < components_.size(); ++i) {
        if (!components_[i]->IsBehaviour()) continue;
        auto& b = static_cast<Behaviour&>(*components_[i]);
        for (auto& [name, handler] : b.messages_)
            if (name == message) {
                handler(argument);
                answered = true;
            }
    }
    return answered;
}

void GameObject::NotifyBecameInvisible() {
    if (!activeInHierarchy_ || destroying_) return;
    for (size_t i = 0; i < components_.size(); ++i) {
        if (!components_[i]->IsBehaviour()) continue;
        auto& b = static_cast<Behaviour&>(*components_[i]);
        // enableDelivered_ leaves out behaviours that have not had OnEnable yet.
        if (b.enabled_ && b.enableDelivered_) b.OnBecameInvisible();
        if (!activeInHierarchy_) break;  // the call may deactivate the object (pools do)
    }
}

void Scene::GetRootGameObjects(std::vector<GameObject*>& out) const {
    // Appends to out without clearing it.
    for (auto& o : objects_)
        if (!o->transform().parent()) out.push_back(o.get());
}

Behaviour::~Behaviour() = default;

void Behaviour::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    GameObject& o = gameObject();
    // Only the flag is recorded here, since an inactive or dying object gets no callbacks.
    if (!o.activeInHierarchy() || o.IsDestroying()) return;
    if (value) {
        // On an active object this can still be false while the behaviour waits in the
        // construction queue.
        if (!awoken_) {
            awoken_ = true;
            Awake();
        }
        if (!enableDelivered_) World::EnableBehaviour(*this);
    } else if (enableDelivered_) {
        World::DisableBehaviour(*this);
    }
}

bool Behaviour::isActiveAndEnabled() const {
    const GameObject& o = gameObject();
    return enabled_ && o.activeInHierarchy() && !o.IsDestroying();
}

RoutineId Behaviour::StartRoutine(Routine routine) {
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("Routine not started: \"" + gameObject().name + "\" is inactive");
        // The routine is dropped, and 0 tells the caller that nothing started.
        return 0;
    }
    return RoutineScheduler::Start(*this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineId id) { RoutineScheduler::Stop(id); }
void Behaviour::StopAllRoutines() { RoutineScheduler::StopAll(*this); }

void Behaviour::ListenMessage(std::string name, std::function<void(const std::any&)> handler) {
    // Registering a name twice keeps both handlers, and SendMessage calls them in registration
    // order.
    messages_.emplace_back(std::move(name), std::move(handler));
}

}  // namespace Engine
