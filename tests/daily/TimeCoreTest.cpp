// The day clock: one live clock per kind, time running on unscaled frames and re-read on resume.
#include <gtest/gtest.h>

#include "daily/DailyFixture.h"
#include "daily/DailyRewards.h"
#include "daily/TimeCore.h"
#include "platform/core/Scene.h"

namespace {

using namespace std::chrono;
using Tonvale::DailyRewards;

using TimeCoreTest = DailyTest;

// The second clock exists until the frame runs, so the checks come after Step. From then on the
// reference to the second object must not be used.
TEST_F(TimeCoreTest, SecondClockOfTheSameKindDestroysItselfAndTheFirstStaysAcrossScenes) {
    auto& first = Engine::GameObject::Create("first");
    auto& model = first.AddComponent<DailyRewards>();
    auto& second = Engine::GameObject::Create("second");
    second.AddComponent<DailyRewards>();
    driver.Step();
    EXPECT_EQ(DailyRewards::instance(), &model);
    // The copy is gone after the frame: look it up by name, never through the dangling reference.
    EXPECT_EQ(Engine::GameObject::Find("second"), nullptr);
    // Belonging to the persistent scene is what lets the first clock outlive a scene change.
    EXPECT_EQ(first.scene(), &Engine::World::PersistentScene());
}

// No object is created beforehand: instance() makes the clock itself, and a second call must
// return that same one instead of making another.
TEST_F(TimeCoreTest, InstanceIsMadeWhenNoneExists) {
    DailyRewards* made = DailyRewards::instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(DailyRewards::instance(), made);
}

// Subscribing comes before the first Step, since the single call would otherwise be missed. Three
// frames are run so that a repeated call on a later frame would show in the count.
TEST_F(TimeCoreTest, InitialisesAtTheFirstFrameAndTellsListenersOnce) {
    auto& model = Engine::GameObject::Create("clock").AddComponent<DailyRewards>();
    int calls = 0;
    model.onInitialize.Subscribe([&](bool error, std::string message) {
        ++calls;
        EXPECT_FALSE(error);
        EXPECT_EQ(message, "");
    });
    // Adding the component is not enough to initialise it; that waits for the first frame.
    EXPECT_FALSE(model.isInitialized);
    driver.Step(3);
    EXPECT_TRUE(model.isInitialized);
    EXPECT_EQ(calls, 1);
}

// The flag and message are set before the first frame, because that is when initialising reads
// them. Listeners are still called, with error true, and no reward becomes available.
TEST_F(TimeCoreTest, ErrorFlagSkipsTheDayCheckAndReportsTheMessage) {
    auto& model = Engine::GameObject::Create("clock").AddComponent<DailyRewards>();
    model.isErrorConnect = true;
    model.errorMessage = "offline";
    bool error = false;
    std::string message;
    model.onInitialize.Subscribe([&](bool e, std::string m) { error = e, message = m; });
    driver.Step();
    EXPECT_TRUE(error);
    EXPECT_EQ(message, "offline");
    EXPECT_EQ(model.availableReward, 0);
}

// With a time scale of 0, scaled time stands still, so the 100 ms can only come from unscaled
// time. Step and TickTime together must move now by exactly one frame.
TEST_F(TimeCoreTest, TickTimeRunsOnUnscaledTimeWhilePaused) {
    DailyRewards& model = MakeRewards(true);
    Engine::Time::SetTimeScale(0);
    const auto before = model.now;
    driver.Step();  // 0.1 s frames
    model.TickTime();
    EXPECT_EQ(duration_cast<milliseconds>(model.now - before).count(), 100);
}

// The device clock jumps while the app is paused, and the jump reaches now inside the resume call,
// with no frame stepped. The upper bound leaves five seconds for real time passing during the
// test.
TEST_F(TimeCoreTest, ResumeAfterThreeHoursMovesNowByThreeHoursAtOnce) {
    DailyRewards& model = MakeRewards(true);
    const auto before = model.now;
    Engine::World::SendApplicationPause(true);
    Engine::DeviceClock::AddShift(hours(3));
    EXPECT_EQ(model.now, before);  // pausing does not read the clock
    Engine::World::SendApplicationPause(false);
    const auto moved = duration_cast<seconds>(model.now - before);
    EXPECT_GE(moved, hours(3));
    EXPECT_LT(moved, hours(3) + seconds(5));
}

struct SpanCase {
    system_clock::duration span;
    const char* text;
};

class FormattedTime : public ::testing::TestWithParam<SpanCase> {};

// Whole days are dropped and fractions of a second are cut: 30 h shows as 06:00:00, since 30 - 24
// = 6, and 23:59:59.999 stays 23:59:59 instead of rounding up to a new day.
TEST_P(FormattedTime, ShowsHoursOfTheDayMinutesAndSeconds) {
    EXPECT_EQ(DailyRewards::GetFormattedTime(GetParam().span), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Spans, FormattedTime,
                         ::testing::Values(SpanCase{days(1) + hours(2) + minutes(3) + seconds(4), "02:03:04"},
                                           SpanCase{hours(7) + minutes(5) + seconds(9), "07:05:09"},
                                           SpanCase{system_clock::duration::zero(), "00:00:00"},
                                           SpanCase{hours(23) + minutes(59) + seconds(59) + milliseconds(999),
                                                    "23:59:59"},
                                           SpanCase{hours(30), "06:00:00"}),
                         [](const auto& c) { return std::string("span") + std::to_string(c.index); });

}  // namespace
