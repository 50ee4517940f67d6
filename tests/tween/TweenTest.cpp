/*
 * Checks single tweens from creation to their end: easing, delay, loops, pausing, killing, and the
 * loss of a target, the world or the clock. The usual pattern is to start a tween, advance whole
 * frames with Play and compare the target's value, the callback counts and the handle's validity.
 * Dial serves where a plain float or the number of setter calls matters, and an ActiveCount of
 * zero shows that the engine holds no leftover tween.
 */
#include <string>
#include <vector>

#include "TweenFixture.h"
#include "platform/core/Time.h"

using namespace Engine;

TEST_F(TweenTest, MoveEasesToTheEndThenEnds) {
    GameObject& ball = GameObject::Create("ball");
    ball.transform().SetPosition({1, 0, 0});
    std::vector<std::string> calls;
    TweenHandle move = Tween::Move(ball.transform(), {3, 0, 0}, 1.0f)
                           .OnStart([&] { calls.push_back("start"); })
                           .OnComplete([&] { calls.push_back("complete"); })
                           .OnKill([&] { calls.push_back("kill"); });
    EXPECT_TRUE(Tween::IsTweening(ball.transform()));
    Play(0.5f);
    // OutQuad is 1 - (1 - t)^2, which is 0.75 at t = 0.5, so x has covered three quarters of the
    // way from 1 to 3 and stands at 2.5.
    EXPECT_FLOAT_EQ(ball.transform().position().x, 1 + 2 * 0.75f) << "OutQuad by default";
    EXPECT_EQ(calls, std::vector<std::string>{"start"});
    Play(0.5f);
    EXPECT_EQ(ball.transform().position(), Vector3(3, 0, 0));
    // A natural end runs OnComplete before OnKill, so OnKill is the place for cleanup that must
    // follow either kind of ending.
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "complete", "kill"}));
    EXPECT_FALSE(move.IsValid());
    EXPECT_FALSE(Tween::IsTweening(ball.transform()));
    EXPECT_EQ(TweenEngine::ActiveCount(), 0u);
}

TEST_F(TweenTest, DelayHoldsTheStartValueAndOnStart) {
    Dial& dial = GameObject::Create("d").AddComponent<Dial>();
    int started = 0;
    DialTo(dial, 1, 1.0f).SetDelay(0.5f).OnStart([&] { ++started; });
    Play(0.375f);
    EXPECT_EQ(started, 0);
    // The setter is not called during the delay, so other code may still change the value in that
    // time.
    EXPECT_EQ(dial.sets, 0);
    // 0.75 s played less the 0.5 s delay leaves 0.25 s of a linear 1 s tween.
    Play(0.375f);
    EXPECT_EQ(started, 1);
    EXPECT_FLOAT_EQ(dial.value, 0.25f);
}

TEST_F(TweenTest, LoopTypes) {
    struct Case {
        LoopType type;
        int loops;
        float at;        // seconds played
        float expected;  // from 0 to 1 over 1 s, linear
        bool alive;
    };
    // Yoyo at 1.25 s is 0.25 s into its way back: 1 - 0.25 = 0.75. Incremental adds a whole step
    // per loop, so 1.5 s gives 1 + 0.5. A count of -1 loops without end, and after ten Yoyo loops,
    // an even number, the value is back at 0.
    const Case cases[] = {
        {LoopType::Restart, 3, 1.25f, 0.25f, true},    {LoopType::Restart, 3, 3.0f, 1.0f, false},
        {LoopType::Yoyo, 2, 1.25f, 0.75f, true},       {LoopType::Yoyo, 2, 2.0f, 0.0f, false},
        {LoopType::Yoyo, 3, 3.0f, 1.0f, false},        {LoopType::Incremental, 3, 1.5f, 1.5f, true},
        {LoopType::Incremental, 3, 3.0f, 3.0f, false}, {LoopType::Yoyo, -1, 10.0f, 0.0f, true},
        {LoopType::Restart, -1, 10.5f, 0.5f, true},
    };
    for (const Case& c : cases) {
        // Tweens that are still alive after a case hold a reference to its local counter, so they
        // must be dropped before the next case plays.
        TweenEngine::Reset();
        Dial& dial = GameObject::Create("d").AddComponent<Dial>();
        int completed = 0;
        TweenHandle h = DialTo(dial, 1, 1.0f).SetLoops(c.loops, c.type).OnComplete([&] { ++completed; });
        Play(c.at);
        SCOPED_TRACE(::testing::Message()
                     << "type " << static_cast<int>(c.type) << " loops " << c.loops << " at " << c.at);
        EXPECT_FLOAT_EQ(dial.value, c.expected);
        EXPECT_EQ(h.IsValid(), c.alive);
        // OnComplete belongs to the whole tween: it runs once after the last loop and not at the
        // end of each one.
        EXPECT_EQ(completed, c.alive ? 0 : 1);
    }
}

TEST_F(TweenTest, RelativeAndFrom) {
    GameObject& o = GameObject::Create("o");
    o.transform().SetLocalPosition({1, 0, 0});
    // A relative end value is added to the start: 1 + 2 = 3.
    Tween::LocalMove(o.transform(), {2, 0, 0}, 0.5f).SetRelative();
    Play(0.5f);
    EXPECT_EQ(o.transform().localPosition(), Vector3(3, 0, 0));

    // From swaps the ends: the given 5 becomes the start, and the current 3 is where the tween
    // finishes. The next check comes before any frame is played, so the jump must happen inside
    // the call.
    Tween::LocalMove(o.transform(), {5, 0, 0}, 0.5f).From();
    EXPECT_EQ(o.transform().localPosition(), Vector3(5, 0, 0)) << "jumps to the from value at once";
    Play(0.5f);
    EXPECT_EQ(o.transform().localPosition(), Vector3(3, 0, 0));
}

TEST_F(TweenTest, RotateTakesTheShortWayRound) {
    GameObject& o = GameObject::Create("o");
    o.transform().SetEulerAngles({0, 350, 0});
    // The short way from 350 to 30 degrees is 40, so a quarter of it is 10 and the object faces
    // 360, straight along +z. The long way would have reached 350 - 80 = 270 by then.
    Tween::Rotate(o.transform(), {0, 30, 0}, 1.0f).SetEase(Ease::Linear);
    Play(0.25f);
    Vector3 forward = o.transform().forward();
    EXPECT_NEAR(forward.x, 0, 1e-4f) << "through 0, not back through 180";
    EXPECT_NEAR(forward.z, 1, 1e-4f);
}

TEST_F(TweenTest, KillWithAndWithoutComplete) {
    Dial& a = GameObject::Create("a").AddComponent<Dial>();
    Dial& b = GameObject::Create("b").AddComponent<Dial>();
    int completes = 0, kills = 0;
    TweenHandle ta = DialTo(a, 1, 1.0f).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
    TweenHandle tb = DialTo(b, 1, 1.0f).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
    Play(0.25f);
    ta.Kill();
    EXPECT_FLOAT_EQ(a.value, 0.25f) << "stays where it was";
    EXPECT_EQ(completes, 0);
    // Kill(true) first writes the end value and runs OnComplete, then ends the tween like a plain
    // Kill. Both forms run OnKill, hence two kills but one completion.
    tb.Kill(true);
    EXPECT_FLOAT_EQ(b.value, 1.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(kills, 2);
    // Taken after both kills, so that one more setter call during the next second would show.
    int setsBefore = a.sets + b.sets;
    Play(1.0f);
    EXPECT_EQ(a.sets + b.sets, setsBefore);
}

TEST_F(TweenTest, KillByTargetEndsOnlyThatTargetsTweens) {
    GameObject& o = GameObject::Create("o");
    Dial& other = GameObject::Create("other").AddComponent<Dial>();
    Tween::Move(o.transform(), {1, 0, 0}, 1.0f);
    Tween::Scale(o.transform(), 2.0f, 1.0f).SetEase(Ease::Linear);
    DialTo(other, 1, 1.0f);
    Play(0.5f);
    // Finds the move and the scale by their shared target and returns how many it ended. Passing
    // true finishes them, which is why the end values are in place without another frame.
    EXPECT_EQ(Tween::Kill(o.transform(), true), 2);
    EXPECT_EQ(o.transform().position(), Vector3(1, 0, 0));
    EXPECT_EQ(o.transform().localScale(), Vector3(2, 2, 2));
    // The tweens were made on the transform, yet the object itself can be asked about them.
    EXPECT_FALSE(Tween::IsTweening(o));
    EXPECT_TRUE(Tween::IsTweening(other));
    EXPECT_EQ(Tween::KillAll(), 1);
    EXPECT_EQ(TweenEngine::ActiveCount(), 0u);
}

TEST_F(TweenTest, DestroyedTargetNeverSeesItsSetterAgain) {
    // One tween targets a component and the other the transform, to show that destroying the
    // object ends both kinds.
    GameObject& o = GameObject::Create("o");
    Dial& dial = o.AddComponent<Dial>();
    int kills = 0, completes = 0;
    TweenHandle h = DialTo(dial, 1, 1.0f).OnKill([&] { ++kills; }).OnComplete([&] { ++completes; });
    Tween::Move(o.transform(), {1, 0, 0}, 1.0f).OnKill([&] { ++kills; });
    Play(0.25f);
    GameObject::Destroy(o);
    Play(1.0f);  // the object is freed at the end of the frame; a setter call would read freed memory
    EXPECT_EQ(kills, 2);
    // Losing the target counts as a kill, not as a completion, so code in OnComplete must not be
    // relied on here.
    EXPECT_EQ(completes, 0);
    EXPECT_FALSE(h.IsValid());
    EXPECT_EQ(TweenEngine::ActiveCount(), 0u);
}

TEST_F(TweenTest, RealTimeTweensRunAtTimeScaleZero) {
    Dial& scaled = GameObject::Create("s").AddComponent<Dial>();
    Dial& real = GameObject::Create("r").AddComponent<Dial>();
    DialTo(scaled, 1, 1.0f);
    // SetUpdate(true) makes the tween follow real time and ignore the time scale.
    DialTo(real, 1, 1.0f).SetUpdate(true);
    Time::SetTimeScale(0);
    Play(0.5f);
    EXPECT_FLOAT_EQ(scaled.value, 0.0f);
    EXPECT_FLOAT_EQ(real.value, 0.5f);
    Time::SetTimeScale(2);
    // At scale 2 the 0.25 s played counts as 0.5 s for the scaled tween, which starts from 0. The
    // real one goes on from 0.5 to 0.75.
    Play(0.25f);
    EXPECT_FLOAT_EQ(scaled.value, 0.5f);
    EXPECT_FLOAT_EQ(real.value, 0.75f);
}

TEST_F(TweenTest, PunchSwingsAndSettlesOnTheStart) {
    GameObject& o = GameObject::Create("o");
    o.transform().SetLocalPosition({0, 1, 0});
    o.transform().SetLocalScale({1, 1, 1});
    Tween::PunchPosition(o.transform(), {0, 2, 0}, 1.0f, 6, 0.5f);
    Tween::PunchScale(o.transform(), {1, 1, 1}, 1.0f, 6, 0.0f);
    // Height and scale both start at 1, so these extremes begin at the rest value.
    float highest = 1, lowest = 1, smallest = 1;
    // Eight frames of 1/8 s play the full second, so the checks after the loop see the settled
    // state.
    for (int f = 0; f < 8; ++f) {
        driver.Step();
        highest = std::max(highest, o.transform().localPosition().y);
        lowest = std::min(lowest, o.transform().localPosition().y);
        smallest = std::min(smallest, o.transform().localScale().x);
    }
    EXPECT_GT(highest, 2.0f);
    EXPECT_LT(lowest, 1.0f) << "elasticity 0.5 swings back past the start";
    // The punch of 2 may swing back by at most 0.5 * 2 = 1, which puts the floor at 1 - 1 = 0.
    EXPECT_GT(lowest, 0.0f) << "but only half as far as it punched";
    EXPECT_GE(smallest, 1.0f) << "elasticity 0 never goes back past the start";
    EXPECT_EQ(o.transform().localPosition(), Vector3(0, 1, 0));
    EXPECT_EQ(o.transform().localScale(), Vector3(1, 1, 1));
}

TEST_F(TweenTest, ShakeFadesOutToTheStart) {
    GameObject& o = GameObject::Create("o");
    o.transform().SetLocalPosition({5, 5, 5});
    // Finer frames than the fixture's give 16 samples per quarter of the shake instead of two.
    // 1/64 is exact in binary, so 64 steps still make exactly one second.
    driver.SetFixedDeltaTime(1.0f / 64.0f);
    Tween::ShakePosition(o.transform(), 1.0f, 2.0f, 16, 90.0f, true);
    float early = 0, late = 0;
    for (int f = 1; f <= 64; ++f) {
        driver.Step();
        float offset = Vector3::Distance(o.transform().localPosition(), {5, 5, 5});
        EXPECT_LE(offset, 2.0f + 1e-4f) << "never beyond the strength";
        // The peak of the first quarter is kept apart from the peak of the last one, and their
        // ratio shows the fade.
        if (f <= 16) early = std::max(early, offset);
        if (f > 48) late = std::max(late, offset);
    }
    EXPECT_GT(early, 1.0f);
    EXPECT_LT(late, early * 0.4f) << "the last quarter shakes much less";
    EXPECT_EQ(o.transform().localPosition(), Vector3(5, 5, 5));
}

TEST_F(TweenTest, CallbacksMayCreateAndKillTweens) {
    Dial& a = GameObject::Create("a").AddComponent<Dial>();
    Dial& b = GameObject::Create("b").AddComponent<Dial>();
    int kills = 0;
    // A tween that kills itself from OnUpdate, and one that kills another and starts a chain.
    TweenHandle self;
    // The lambda reads the handle when it runs, after the assignment. The setter comes before
    // OnUpdate, so the dial is set once before the tween ends itself.
    self = DialTo(a, 1, 1.0f).OnUpdate([&] { self.Kill(); }).OnKill([&] { ++kills; });
    TweenHandle victim = DialTo(b, 5, 1.0f).OnKill([&] { ++kills; });
    // At 0.25 s this ends a tween that writes the same dial, then starts a new one that takes it
    // from 1 to 2 and calls KillAll from its own completion. The engine has to survive its set of
    // tweens changing while it is running their callbacks.
    DialTo(b, 1, 0.25f).OnComplete([&] {
        victim.Kill();
        DialTo(b, 2, 0.25f).OnComplete([&] { Tween::KillAll(); });
    });
    Play(0.125f);
    EXPECT_EQ(a.sets, 1);
    EXPECT_FALSE(self.IsValid());
    Play(1.0f);
    // Only the self-ending tween and the victim count kills. Had the victim lived on, it would
    // have pulled the dial towards 5.
    EXPECT_EQ(kills, 2);
    EXPECT_FLOAT_EQ(b.value, 2.0f);
    EXPECT_EQ(a.sets, 1);
    EXPECT_EQ(TweenEngine::ActiveCount(), 0u);
}

TEST_F(TweenTest, PausePlayRestartAndComplete) {
    Dial& dial = GameObject::Create("d").AddComponent<Dial>();
    TweenHandle h = DialTo(dial, 1, 1.0f);
    Play(0.25f);
    h.Pause();
    // Paused time does not count: after resuming, 0.25 + 0.25 = 0.5 has been played.
    Play(0.5f);
    EXPECT_FLOAT_EQ(dial.value, 0.25f);
    EXPECT_FALSE(h.IsPlaying());
    h.Play();
    Play(0.25f);
    EXPECT_FLOAT_EQ(dial.value, 0.5f);
    // Restart writes the start value at once, without waiting for a frame.
    h.Restart();
    EXPECT_FLOAT_EQ(dial.value, 0.0f);
    Play(0.25f);
    EXPECT_FLOAT_EQ(dial.value, 0.25f);
    h.Complete();
    EXPECT_FLOAT_EQ(dial.value, 1.0f);
    EXPECT_FALSE(h.IsValid());
}

TEST_F(TweenTest, AStaleHandleNeverReachesTheTweenThatReusedItsSlot) {
    Dial& dial = GameObject::Create("d").AddComponent<Dial>();
    TweenHandle old = DialTo(dial, 1, 0.125f);
    Play(0.125f);
    // The rest of the test means nothing unless the first tween has ended and released its slot.
    ASSERT_FALSE(old.IsValid());
    TweenHandle fresh = DialTo(dial, 0, 1.0f);
    old.Kill();
    // Calls on a stale handle do nothing and can still be chained. Had they reached the new tween,
    // it would be paused and the dial would stay at 1 instead of going half-way to 0.
    old.SetDelay(5).Pause();
    EXPECT_TRUE(fresh.IsPlaying());
    Play(0.5f);
    EXPECT_FLOAT_EQ(dial.value, 0.5f);
}

TEST_F(TweenTest, SurvivesAWorldResetWhileRunning) {
    int kills = 0;
    Dial& dial = GameObject::Create("d").AddComponent<Dial>();
    DialTo(dial, 1, 1.0f).OnKill([&] { ++kills; });
    Play(0.25f);
    World::Reset();
    // One frame is enough for the engine to notice that the target is gone and run OnKill.
    Play(0.125f);
    EXPECT_EQ(kills, 1) << "its target went with the world";
    Dial& next = GameObject::Create("d").AddComponent<Dial>();
    DialTo(next, 1, 0.25f);
    Play(0.25f);
    EXPECT_FLOAT_EQ(next.value, 1.0f) << "the frame hook is still there";
}

TEST_F(TweenTest, AClockResetDropsEarlierTweensWithoutCallbacks) {
    int calls = 0;
    Dial& dial = GameObject::Create("d").AddComponent<Dial>();
    // This sequence has no target, so a vanished object cannot be what ends it; the clock reset
    // must.
    Tween::Sequence().AppendInterval(1.0f).AppendCallback([&] { ++calls; }).OnKill([&] { ++calls; });
    DialTo(dial, 1, 1.0f).OnKill([&] { ++calls; });
    Play(0.25f);
    Clean();  // what the next test's fixture does
    Dial& next = GameObject::Create("d").AddComponent<Dial>();
    DialTo(next, 1, 0.25f);
    // Long enough to pass the 1 s mark at which the dropped sequence would have run its callback.
    Play(1.0f);
    EXPECT_EQ(calls, 0);
    EXPECT_FLOAT_EQ(next.value, 1.0f);
    EXPECT_EQ(TweenEngine::ActiveCount(), 0u);
}
