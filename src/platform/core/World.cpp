/*
 * Runs the frame and the life cycle of objects and their behaviours over one shared state. A step
 * applies scene operations, starts waiting behaviours, runs updates, routines, late updates and
 * triggers with hooks between them, and ends by freeing what was marked for destruction.
 * Activation leads to Awake, OnEnable and a queued Start, held back while a construction block is
 * open. Callbacks may change the world under a running loop, so the loops go by index and the
 * queues hold handles that are resolved on use.
 */
#include "platform/core/World.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"
#include "platform/core/Trigger.h"
#include "platform/core/WorldState.h"

namespace Engine {
namespace detail {
WorldState& State() {
    // Never destroyed: objects outliving main() must not run their destructors against
    // registries (handles, triggers) that static destruction already tore down.
    static WorldState* state = new WorldState;
    return *state;
}
}  // namespace detail

using detail::State;

namespace {

void CompactHooks() {
    auto& s = State();
    // Erasing would shift the entries under a running walk, so it waits until the outermost walk
    // has ended.
    if (s.hookWalks == 0) std::erase_if(s.hooks, [](const auto& h) { return h->removed; });
}

void RunHooks(FramePhase phase) {
    auto& s = State();
    ++s.hookWalks;
    size_t count = s.hooks.size();  // hooks added now run from the next frame
    for (size_t i = 0; i < count; ++i) {
        // The reference stays good if the hook adds others, because the list holds pointers and
        // growing it does not move the hooks themselves.
        detail::Hook& hook = *s.hooks[i];
        if (!hook.removed && hook.phase == phase) hook.fn();
    }
    --s.hookWalks;
    CompactHooks();
}

// Visits the loaded scenes in order and the persistent scene last. An object created on the way
// may be reached by the same walk; the update passes hold it back by testing started_.
template <class Fn>
void ForEachLiveBehaviour(Fn&& fn) {
    auto& s = State();
    auto walkScene = [&](Scene& scene) {
        auto& objects = scene.objects();
        // Indexes, not iterators: an update may create objects (they start next frame).
        for (size_t i = 0; i < objects.size(); ++i) {
            GameObject* o = objects[i].get();
            if (!o->activeInHierarchy() || o->IsDestroying()) continue;
            auto& comps = o->components();
            for (size_t j = 0; j < comps.size(); ++j) {
                Component* c = comps[j].get();
                if (!c->IsBehaviour()) continue;
                auto* b = static_cast<Behaviour*>(c);
                // Repeats the object's checks because a callback on an earlier component may have
                // disabled or deactivated it.
                if (!b->enabled() || o->IsDestroying() || !o->activeInHierarchy()) continue;
                fn(*b);
            }
        }
    };
    for (size_t i = 0; i < s.scenes.size(); ++i) walkScene(*s.scenes[i]);
    walkScene(*s.persistent);
}

}  // namespace

bool World::IsStepping() { return State().stepping; }

// The order matters: triggers see the positions left by LateUpdate, Render hooks run after the
// trigger handlers, and destruction comes after the last hooks, so marked objects stay allocated
// until then.
void World::Step(float unscaledDt) {
    auto& s = State();
    Time::BeginFrame(unscaledDt);
    s.stepping = true;
    ProcessSceneOperations();
    RunHooks(FramePhase::BeforeUpdate);

    // Start, once, before the first Update of each newly enabled behaviour.
    std::swap(s.startQueue, s.startBatch);
    // The swap leaves startQueue empty to collect newcomers, so a behaviour enabled by one of
    // these Start calls waits for the next step.
    for (size_t i = 0; i < s.startBatch.size(); ++i) {
        Behaviour* b = s.startBatch[i].Get();
        if (!b) continue;
        // Cleared before the checks, so a behaviour skipped here for being disabled can be queued
        // again when it is next enabled.
        b->startQueued_ = false;
        if (b->started_ || !b->isActiveAndEnabled() || b->gameObject().IsDestroying()) continue;
        b->started_ = true;
        b->Start();
    }
    s.startBatch.clear();

    ForEachLiveBehaviour([](Behaviour& b) {
        if (b.started_) b.Update();
    });
    RoutineScheduler::ResumeFrame();
    RunHooks(FramePhase::AfterUpdate);
    ForEachLiveBehaviour([](Behaviour& b) {
        if (b.started_) b.LateUpdate();
    });
    RunHooks(FramePhase::AfterLateUpdate);
    TriggerSystem::Step();
    RunHooks(FramePhase::Render);
    RoutineScheduler::ResumeEndOfFrame();
    RunHooks(FramePhase::EndOfFrame);
    ProcessDestroyed();
    s.stepping = false;
    Time::EndFrame();
}

int World::AddHook(FramePhase phase, std::function<void()> hook) {
    auto& s = State();
    int id = s.nextHookId++;
    s.hooks.push_back(std::make_unique<detail::Hook>(detail::Hook{id, phase, std::move(hook), false}));
    return id;
}

// Only marks the hook, which may be the one now running; its function object must outlive the
// call. With no walk under way it is freed at once.
void World::RemoveHook(int id) {
    for (auto& h : State().hooks)
        if (h->id == id) h->removed = true;
    CompactHooks();
}

// There is no started_ test here, so a behaviour can receive this before its Start.
void World::SendApplicationPause(bool paused) {
    ForEachLiveBehaviour([paused](Behaviour& b) { b.OnApplicationPause(paused); });
}

void World::SendApplicationFocus(bool focused) {
    ForEachLiveBehaviour([focused](Behaviour& b) { b.OnApplicationFocus(focused); });
}

void World::BeginConstruction() { ++State().constructionDepth; }

// Blocks may nest and the outermost end does the work: from depth 2 the first call returns at 1,
// the second reaches 0 and drains the queue. An unmatched call is brought back from -1 to 0.
void World::EndConstruction() {
    auto& s = State();
    if (--s.constructionDepth > 0) return;
    s.constructionDepth = 0;
    // Awake and OnEnable in the order the behaviours were added. Awake may build more objects.
    for (size_t i = 0; i < s.constructionQueue.size(); ++i) {
        Behaviour* b = s.constructionQueue[i].Get();
        if (!b) continue;
        GameObject& o = b->gameObject();
        if (!o.activeInHierarchy() || o.IsDestroying()) continue;
        if (!b->awoken_) {
            // Set before the call, so a second queue entry or a reactivation from inside Awake
            // does not run it again.
            b->awoken_ = true;
            b->Awake();
        }
        // Tested afresh because Awake may have disabled the behaviour or deactivated its object.
        if (b->enabled_ && !b->enableDelivered_ && o.activeInHierarchy() && !o.IsDestroying()) EnableBehaviour(*b);
    }
    s.constructionQueue.clear();
}

// The flag is set first so that a behaviour switching itself off in OnEnable is seen as enabled
// and gets its OnDisable. It is still queued then, and Step drops the entry if it remains
// inactive.
void World::EnableBehaviour(Behaviour& b) {
    b.enableDelivered_ = true;
    b.OnEnable();
    QueueStart(b);
}

void World::DisableBehaviour(Behaviour& b) {
    b.enableDelivered_ = false;
    RoutineScheduler::StopAll(b);
    b.OnDisable();
}

// The two flags keep a behaviour to one waiting entry and one Start, however often it is toggled.
void World::QueueStart(Behaviour& b) {
    if (b.started_ || b.startQueued_) return;
    b.startQueued_ = true;
    State().startQueue.emplace_back(b);
}

// Called for every object whose active-in-hierarchy state changed.
void World::DeliverActivation(GameObject& o, bool nowActive) {
    auto& s = State();
    auto& comps = o.components_;
    for (size_t j = 0; j < comps.size(); ++j) {
        if (!comps[j]->IsBehaviour() || comps[j]->destroyRequested_) continue;
        auto& b = static_cast<Behaviour&>(*comps[j]);
        if (nowActive) {
            // While a block is open, Awake is put off until the outermost EndConstruction, when
            // the rest of the object has been built.
            if (s.constructionDepth > 0) {
                s.constructionQueue.emplace_back(b);
                continue;
            }
            if (!b.awoken_) {
                b.awoken_ = true;
                b.Awake();
            }
            if (b.enabled_ && !b.enableDelivered_ && o.activeInHierarchy() && !o.IsDestroying()) EnableBehaviour(b);
        } else if (b.enableDelivered_) {
            DisableBehaviour(b);
        }
    }
}

void World::DestroyObjectNow(GameObject& o) {
    // Children first, so a parent's OnDestroy still finds a consistent world above it.
    while (!o.transform_.children_.empty()) DestroyObjectNow(o.transform_.children_.back()->gameObject());
    o.destroying_ = true;
    for (auto& c : o.components_) {
        if (!c->IsBehaviour()) continue;
        auto& b = static_cast<Behaviour&>(*c);
        if (b.enableDelivered_) DisableBehaviour(b);
        // Also covers routines of a behaviour that was not enabled, or that its OnDisable started.
        RoutineScheduler::StopAll(b);
        // A behaviour that never had its Awake gets no OnDestroy.
        if (b.awoken_) b.OnDestroy();
    }
    // Must come before the object is freed, or the parent would keep a pointer to a dead child.
    o.transform_.DetachFromParent();
    Scene* scene = o.scene_;
    auto& objects = scene->objects_;
    auto it = std::find_if(objects.begin(), objects.end(), [&](const auto& p) { return p.get() == &o; });
    if (it != objects.end()) objects.erase(it);  // frees the object; its handles fail from here on
}

// Components go before objects, while their owners still exist. Requests that callbacks add to the
// list being walked are handled in the same pass, and a duplicate entry finds its handle empty.
void World::ProcessDestroyed() {
    auto& s = State();
    for (size_t i = 0; i < s.pendingComponentDestroy.size(); ++i) {
        Component* c = s.pendingComponentDestroy[i].Get();
        if (!c) continue;
        GameObject& o = c->gameObject();
        if (c->IsBehaviour()) {
            auto& b = static_cast<Behaviour&>(*c);
            if (b.enableDelivered_) DisableBehaviour(b);
            RoutineScheduler::StopAll(b);
            if (b.awoken_) b.OnDestroy();
        }
        std::erase_if(o.components_, [c](const auto& p) { return p.get() == c; });
    }
    s.pendingComponentDestroy.clear();
    for (size_t i = 0; i < s.pendingDestroy.size(); ++i) {
        // A parent destroyed earlier in this pass took its children with it: their handles fail.
        if (GameObject* o = s.pendingDestroy[i].Get()) DestroyObjectNow(*o);
    }
    s.pendingDestroy.clear();
}

// Includes inactive objects, unlike the behaviour walk.
void World::ForEachObject(const std::function<void(GameObject&)>& fn) {
    auto& s = State();
    for (size_t i = 0; i < s.scenes.size(); ++i)
        for (size_t j = 0; j < s.scenes[i]->objects_.size(); ++j) fn(*s.scenes[i]->objects_[j]);
    for (size_t j = 0; j < s.persistent->objects_.size(); ++j) fn(*s.persistent->objects_[j]);
}

Scene& World::PersistentScene() { return *State().persistent; }

// Listeners are told first, while the objects still exist. Hooks are left in place.
void World::Reset() {
    resetting.Raise();
    auto& s = State();
    auto unload = [](Scene& scene) {
        while (!scene.objects_.empty()) {
            // Climbs to the root so that a hierarchy is destroyed as a whole. One call can remove
            // many entries, so the loop looks at the list afresh each time.
            GameObject* root = scene.objects_.back().get();
            while (root->transform().parent()) root = &root->transform().parent()->gameObject();
            DestroyObjectNow(*root);
        }
    };
    for (auto& scene : s.scenes) unload(*scene);
    unload(*s.persistent);
    // The scenes are freed after their objects because destroying an object reaches into its
    // scene's list. The queues are emptied last, since OnDisable and OnDestroy may have added to
    // them.
    s.scenes.clear();
    s.active = nullptr;
    s.operations.clear();
    s.pendingDestroy.clear();
    s.pendingComponentDestroy.clear();
    s.startQueue.clear();
    s.constructionQueue.clear();
    s.constructionDepth = 0;
    RoutineScheduler::Clear();
    TriggerSystem::Clear();
}

}  // namespace Engine
