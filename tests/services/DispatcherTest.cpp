/*
 * Checks that work queued on MainThreadDispatcher, from any thread, runs during a later frame on
 * the main thread. Tests enqueue plain actions, delayed actions or routines, then call
 * driver.Step() to let the dispatcher drain its queue. Order, nesting, delay and the
 * single-instance rule are each covered.
 */
#include <thread>
#include <vector>

#include "ServicesFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "services/MainThreadDispatcher.h"

using Engine::GameObject;

namespace {

class DispatcherTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        GameObject::Create("MainThreadDispatcher").AddComponent<MainThreadDispatcher>();
        // One frame lets the dispatcher start before a test queues anything.
        driver.Step();
    }
};

}  // namespace

TEST_F(DispatcherTest, WorkerActionsRunOnMainThreadInOrderWithinOneFrame) {
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<int> ran;
    // Neither this flag nor the vector needs a lock, because the actions that touch them run on
    // the main thread.
    bool allOnMain = true;
    std::thread worker([&] {
        for (int i = 0; i < 100; ++i) {
            MainThreadDispatcher::Enqueue([&, i] {
                allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
                ran.push_back(i);
            });
        }
    });
    // Joining first puts all 100 actions in the queue, so the single step below must run them all.
    worker.join();
    EXPECT_TRUE(ran.empty()) << "nothing runs before the dispatcher's frame";
    driver.Step();
    ASSERT_EQ(ran.size(), 100u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(ran[i], i);
    EXPECT_TRUE(allOnMain);
}

TEST_F(DispatcherTest, ManyWorkersKeepEachOnesOrder) {
    constexpr int kWorkers = 4, kEach = 200;
    // One row per worker: the order between workers is left open, and only the order within each
    // row is checked.
    std::vector<std::vector<int>> seen(kWorkers);
    std::vector<std::thread> workers;
    for (int w = 0; w < kWorkers; ++w) {
        workers.emplace_back([&, w] {
            for (int i = 0; i < kEach; ++i) MainThreadDispatcher::Enqueue([&, w, i] { seen[w].push_back(i); });
        });
    }
    for (auto& t : workers) t.join();
    driver.Step();
    for (int w = 0; w < kWorkers; ++w) {
        ASSERT_EQ(seen[w].size(), static_cast<size_t>(kEach));
        for (int i = 0; i < kEach; ++i) ASSERT_EQ(seen[w][i], i);
    }
}

TEST_F(DispatcherTest, ActionThatEnqueuesDoesNotDeadlockAndItsActionRunsNextFrame) {
    std::vector<std::string> ran;
    MainThreadDispatcher::Enqueue([&] {
        ran.push_back("outer");
        // Enqueueing from a running action would block forever if the queue's lock were still held
        // while actions run.
        MainThreadDispatcher::Enqueue([&] { ran.push_back("inner"); });
    });
    driver.Step();
    EXPECT_EQ(ran, std::vector<std::string>{"outer"});
    driver.Step();
    EXPECT_EQ(ran, (std::vector<std::string>{"outer", "inner"}));
}

TEST_F(DispatcherTest, DelayedActionRunsAboutTwoSecondsAfterTheDrain) {
    bool ran = false;
    double ranAt = 0;
    MainThreadDispatcher::Enqueue(
        [&] {
            ran = true;
            ranAt = Engine::Time::time();
        },
        2.0f);
    driver.Step();
    const double drainedAt = Engine::Time::time();
    EXPECT_FALSE(ran);
    ASSERT_TRUE(driver.StepUntil([&] { return ran; }, 600));
    // The delay is measured from the frame that drained the queue. The action runs on a whole
    // frame, so two frames at 60 per second are allowed, plus a little for rounding.
    EXPECT_NEAR(ranAt - drainedAt, 2.0, 2.0 / 60.0 + 1e-6);
}

TEST_F(DispatcherTest, StepWiseRoutineStartsOnTheDispatcher) {
    std::vector<int> steps;
    auto routine = [](std::vector<int>& out) -> Engine::Routine {
        out.push_back(1);
        co_await Engine::NextFrame{};
        out.push_back(2);
    };
    MainThreadDispatcher::Enqueue(routine(steps));
    driver.Step();
    // The draining frame runs the routine up to its first co_await; the rest follows one frame
    // later.
    EXPECT_EQ(steps, std::vector<int>{1});
    driver.Step();
    EXPECT_EQ(steps, (std::vector<int>{1, 2}));
}

TEST_F(DispatcherTest, FirstInstanceStaysAndLaterOnesDestroyThemselves) {
    MainThreadDispatcher* first = MainThreadDispatcher::Instance();
    ASSERT_NE(first, nullptr);
    GameObject& later = GameObject::Create("Another");
    // A handle can be asked whether its object still exists, while the reference would dangle
    // after the object is destroyed.
    Engine::Handle<GameObject> laterHandle = later.handle();
    later.AddComponent<MainThreadDispatcher>();
    driver.Step();
    EXPECT_FALSE(laterHandle.IsValid());
    EXPECT_EQ(MainThreadDispatcher::Instance(), first);

    GameObject::Destroy(first->gameObject());
    driver.Step();
    EXPECT_FALSE(MainThreadDispatcher::Exists());
    Engine::LogCapture log;
    // With no dispatcher left, Instance() logs one error and returns null instead of creating a
    // new one.
    EXPECT_EQ(MainThreadDispatcher::Instance(), nullptr);
    EXPECT_EQ(log.CountLevel(Engine::LogLevel::Error), 1);
}
