/*
 * Checks when coroutines owned by a behaviour start, resume and stop. A routine runs inside
 * StartRoutine up to its first wait, and after that it moves on only as driver.Step advances
 * frames of 0.1 seconds. The routines report through vectors or counters passed by reference, so
 * tests can read their progress between steps.
 */
#include <vector>

#include "CoreFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"

using namespace Engine;

namespace {

// Adds nothing of its own; StartRoutine needs a behaviour as owner.
class Host final : public Behaviour {};

// Finishes only when the test sets done, which puts the moment the waiting routine resumes under
// the test's control.
struct FakeOperation final : AsyncOperation {
    bool done = false;
    bool IsDone() const override { return done; }
    float Progress() const override { return done ? 1.0f : 0.0f; }
};

// The coroutine keeps only a reference to marks, so the vector has to outlive each resumption; the
// two durations are copied into its frame.
Routine Waits(std::vector<int>& marks, float scaled, float real) {
    marks.push_back(0);
    co_await WaitForSeconds{scaled};
    marks.push_back(1);
    co_await WaitForSecondsRealtime{real};
    marks.push_back(2);
}

// Never returns, so it ends only by being stopped. It counts once on starting and once for each
// later frame.
Routine Counter(int& frames) {
    for (;;) {
        ++frames;
        co_await NextFrame{};
    }
}

Routine Child(std::vector<int>& marks) {
    marks.push_back(10);
    co_await NextFrame{};
    marks.push_back(11);
}

Routine Parent(std::vector<int>& marks, std::shared_ptr<FakeOperation> op) {
    co_await Child(marks);
    marks.push_back(12);
    co_await op;
    marks.push_back(13);
    // Cannot come true here, since marks ends with four entries; it keeps the parent waiting after
    // the operation is done.
    co_await WaitUntil{[&marks] { return marks.size() > 100; }};
}

}  // namespace

using RoutineTest = CoreTest;

TEST_F(RoutineTest, ScaledWaitsPauseAtTimeScaleZeroRealWaitsRun) {
    Host& host = GameObject::Create("h").AddComponent<Host>();
    std::vector<int> marks;
    Time::SetTimeScale(0);
    host.StartRoutine(Waits(marks, 0.5f, 0.5f));
    EXPECT_EQ(marks, std::vector<int>{0}) << "runs at once to its first wait";
    driver.Step(20);  // two real seconds at a scale of 0
    EXPECT_EQ(marks, std::vector<int>{0});
    Time::SetTimeScale(1);
    driver.Step(5);  // 0.5 scaled seconds
    EXPECT_EQ(marks, (std::vector<int>{0, 1}));
    Time::SetTimeScale(0);
    // The real-time wait began only when the scaled one ended, and five steps of 0.1 cover its 0.5
    // seconds.
    driver.Step(5);  // real wait ignores the scale
    EXPECT_EQ(marks, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(RoutineScheduler::RunningCount(), 0u);
}

TEST_F(RoutineTest, StopsWithOwnerDeactivationDestructionAndById) {
    GameObject& o = GameObject::Create("h");
    Host& host = o.AddComponent<Host>();
    int frames = 0;
    RoutineId id = host.StartRoutine(Counter(frames));
    driver.Step(3);
    // One count from StartRoutine itself plus one for each of the three steps.
    EXPECT_EQ(frames, 4);
    o.SetActive(false);
    driver.Step(3);
    EXPECT_EQ(frames, 4) << "deactivation stops it";
    EXPECT_FALSE(RoutineScheduler::IsRunning(id));
    o.SetActive(true);
    id = host.StartRoutine(Counter(frames));
    host.StopRoutine(id);
    driver.Step();
    // The restart raised the count from 4 to 5 at once, and stopping it before the step prevented
    // a sixth.
    EXPECT_EQ(frames, 5);
    host.StartRoutine(Counter(frames));
    GameObject::Destroy(o);
    driver.Step(2);
    EXPECT_EQ(RoutineScheduler::RunningCount(), 0u);
    GameObject& sleeping = GameObject::Create("s");
    sleeping.SetActive(false);
    EXPECT_FALSE(sleeping.AddComponent<Host>().StartRoutine(Counter(frames))) << "an inactive owner starts nothing";
}

TEST_F(RoutineTest, NestedRoutineAndAsyncOperation) {
    Host& host = GameObject::Create("h").AddComponent<Host>();
    std::vector<int> marks;
    auto op = std::make_shared<FakeOperation>();
    host.StartRoutine(Parent(marks, op));
    EXPECT_EQ(marks, std::vector<int>{10});
    driver.Step(3);
    // The child gives 10 and, a frame later, 11; only its end lets the parent add 12 and go on to
    // wait for the operation.
    EXPECT_EQ(marks, (std::vector<int>{10, 11, 12}));
    driver.Step(3);
    EXPECT_EQ(marks.size(), 3u) << "waits for the operation";
    op->done = true;
    driver.Step();
    EXPECT_EQ(marks.back(), 13);
}

TEST_F(RoutineTest, EndOfFrameRunsAfterLateUpdate) {
    struct Late final : Behaviour {
        std::vector<int>* log;
        void LateUpdate() override { log->push_back(1); }
    };
    std::vector<int> log;
    auto& late = GameObject::Create("h").AddComponent<Late>();
    late.log = &log;
    driver.Step();
    // Drops what the first step logged, so the check covers exactly one frame.
    log.clear();
    // Takes the log as a parameter and captures nothing: the closure is a temporary gone after
    // this statement, while parameters live on in the coroutine's frame.
    late.StartRoutine([](std::vector<int>& l) -> Routine {
        co_await EndOfFrame{};
        l.push_back(2);
    }(log));
    driver.Step();
    EXPECT_EQ(log, (std::vector<int>{1, 2}));
}
