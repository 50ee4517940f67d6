#pragma once
// The main-thread action queue: any thread enqueues, the dispatcher runs the actions on the main
// thread once per frame, in the order they were enqueued. One persistent instance: the first
// survives scene changes, a later one destroys itself at once.
//
//   MainThreadDispatcher::Enqueue([] { PlayerPrefs::Save(); });          // from a worker thread
//   MainThreadDispatcher::Enqueue([] { Debug::Log("later"); }, 2.0f);    // 2 s of game time later
#include <functional>
#include <mutex>
#include <vector>

#include "platform/core/Behaviour.h"

class MainThreadDispatcher final : public Engine::Behaviour {
public:
    // The dispatcher in the scene; an error line and null when there is none. Main thread.
    static MainThreadDispatcher* Instance();
    static bool Exists();  // main thread

    // Any thread. Each starts a routine on the dispatcher when it drains its queue.
    static void Enqueue(Engine::Routine routine);
    static void Enqueue(std::function<void()> action);
    static void Enqueue(std::function<void()> action, float delaySeconds);  // scaled game seconds

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    using Work = std::function<void(MainThreadDispatcher&)>;
    static void Push(Work work);

    static inline std::mutex queueMutex_;
    static inline std::vector<Work> queue_;
    std::vector<Work> draining_;  // swapped with the queue each frame; keeps its capacity
};
