#include "services/MainThreadDispatcher.h"

#include <memory>

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Log.h"

namespace {

Engine::Handle<MainThreadDispatcher> instance;

Engine::Routine RunAction(std::function<void()> action) {
    action();
    co_return;
}

Engine::Routine RunActionAfter(std::function<void()> action, float delaySeconds) {
    co_await Engine::WaitForSeconds{delaySeconds};
    action();
}

}  // namespace

MainThreadDispatcher* MainThreadDispatcher::Instance() {
    MainThreadDispatcher* known = instance.Get();
    if (known == nullptr) {
        Engine::Debug::LogError(
            "MainThreadDispatcher: no dispatcher object in the scene. Add an object with a MainThreadDispatcher to "
            "the first scene.");
    }
    return known;
}

bool MainThreadDispatcher::Exists() { return instance.IsValid(); }

void MainThreadDispatcher::Push(Work work) {
    std::lock_guard lock(queueMutex_);
    queue_.push_back(std::move(work));
}

void MainThreadDispatcher::Enqueue(Engine::Routine routine) {
    // The work item must be copyable; the routine is moved out of its holder when it starts.
    auto holder = std::make_shared<Engine::Routine>(std::move(routine));
    Push([holder](MainThreadDispatcher& dispatcher) { dispatcher.StartRoutine(std::move(*holder)); });
}

void MainThreadDispatcher::Enqueue(std::function<void()> action) {
    Push(
        [action = std::move(action)](MainThreadDispatcher& dispatcher) { dispatcher.StartRoutine(RunAction(action)); });
}

void MainThreadDispatcher::Enqueue(std::function<void()> action, float delaySeconds) {
    Push([action = std::move(action), delaySeconds](MainThreadDispatcher& dispatcher) {
        dispatcher.StartRoutine(RunActionAfter(action, delaySeconds));
    });
}

void MainThreadDispatcher::Awake() {
    if (MainThreadDispatcher* known = instance.Get(); known != nullptr && known != this) {
        Engine::GameObject::Destroy(gameObject());
        return;
    }
    instance = Engine::Handle<MainThreadDispatcher>(this);
    Engine::GameObject::DontDestroyOnLoad(gameObject());
}

void MainThreadDispatcher::Update() {
    // The queue is taken whole under the lock and run outside it, so an action may enqueue (it
    // runs next frame) and a worker blocked on the lock never waits for an action to finish.
    {
        std::lock_guard lock(queueMutex_);
        draining_.swap(queue_);
    }
    for (Work& work : draining_) work(*this);
    draining_.clear();
}

void MainThreadDispatcher::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}
