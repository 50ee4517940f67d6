/*
 * Checks how a sequence lays its items on one timeline and what happens to them when it loops,
 * completes, is killed or loses a target. A test builds the sequence first, then moves the clock
 * with Play and compares target values, journal lines and the engine's count of live tweens. The
 * played times are multiples of the fixture's 1/8 s frame, so a check falls on a known playhead
 * position.
 */
#include <string>
#include <vector>

#include "TweenFixture.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

using namespace Engine;

namespace {

// Records "<what>@<seconds played>" lines.
struct Journal {
    std::vector<std::string> lines;
    // The closure keeps a pointer to this Journal, so the Journal must stay in place until the
    // last callback has run. Seconds become whole milliseconds by truncation: 0.125 s gives
    // "@125".
    std::function<void()> Mark(std::string what) {
        return [this, what] { lines.push_back(what + "@" + std::to_string(static_cast<int>(Time::time() * 1000))); };
    }
};

}  // namespace

// The moves fill 0 to 0.5 s and 0.75 to 1.25 s, with the interval between them. Join starts the
// dial together with the first move and, being shorter, adds nothing: 0.5 + 0.25 + 0.5 = 1.25.
TEST_F(TweenTest, SequenceAppendJoinIntervalCallbackOrderAndTiming) {
    GameObject& o = GameObject::Create("o");
    Dial& dial = o.AddComponent<Dial>();
    Journal j;
    TweenSequence seq =
        Tween::Sequence()
            .Append(Tween::LocalMove(o.transform(), {1, 0, 0}, 0.5f).SetEase(Ease::Linear).OnComplete(j.Mark("move1")))
            .Join(DialTo(dial, 1, 0.25f).OnStart(j.Mark("dial")).OnComplete(j.Mark("dial-end")))
            .AppendInterval(0.25f)
            .AppendCallback(j.Mark("callback"))
            .Append(Tween::LocalMove(o.transform(), {2, 0, 0}, 0.5f).SetEase(Ease::Linear).OnStart(j.Mark("move2")));
    seq.OnComplete(j.Mark("done"));
    EXPECT_FLOAT_EQ(seq.Duration(), 1.25f);
    Play(0.25f);
    EXPECT_FLOAT_EQ(o.transform().localPosition().x, 0.5f);
    EXPECT_FLOAT_EQ(dial.value, 1.0f) << "joined: ran beside the first move";
    // The playhead is now at 0.625, inside the interval from 0.5 to 0.75.
    Play(0.375f);
    EXPECT_FLOAT_EQ(o.transform().localPosition().x, 1.0f) << "holds through the interval";
    // At 1.0 s the second move is 0.25 s into its 0.5 s, so x is 1 + 0.5 * (2 - 1) = 1.5.
    Play(0.375f);
    EXPECT_FLOAT_EQ(o.transform().localPosition().x, 1.5f) << "the second move starts where the first ended";
    Play(0.25f);
    EXPECT_FLOAT_EQ(o.transform().localPosition().x, 2.0f);
    // The callback and the second move share 0.75 s, and the one appended first runs first. The
    // dial's start reads 125 because OnStart runs in the first stepped frame, not when the
    // sequence is built.
    EXPECT_EQ(j.lines, (std::vector<std::string>{"dial@125", "dial-end@250", "move1@500", "callback@750", "move2@750",
                                                 "done@1250"}));
    EXPECT_FALSE(seq.IsValid());
    EXPECT_EQ(TweenEngine::ActiveCount(), 0u) << "children end with the sequence";
}

// The insert at 0.5 s stretches the empty timeline to 0.5 + 0.25 = 0.75. The callback inserted at
// 0.25 leaves that end alone, so the appended one lands at 0.75.
TEST_F(TweenTest, SequenceInsertPlacesItemsAtAbsoluteTimes) {
    Dial& dial = GameObject::Create("d").AddComponent<Dial>();
    Journal j;
    TweenSequence seq = Tween::Sequence()
                            .Insert(0.5f, DialTo(dial, 1, 0.25f))
                            .InsertCallback(0.25f, j.Mark("quarter"))
                            .AppendCallback(j.Mark("end"));
    EXPECT_FLOAT_EQ(seq.Duration(), 0.75f);
    Play(0.5f);
    // A single setter call means the item was left untouched before its start time and wrote its
    // start value in the frame that landed on it.
    EXPECT_EQ(dial.sets, 1) << "reached at 0.5 exactly";
    EXPECT_FLOAT_EQ(dial.value, 0.0f);
    Play(0.25f);
    EXPECT_FLOAT_EQ(dial.value, 1.0f);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"quarter@250", "end@750"}));
}

TEST_F(TweenTest, SequenceLoops) {
    struct Case {
        LoopType type;
        float at;
        float expected;
        int callbacks;
    };
    // Two moves (0→1, 1→3, 0.5 s each) and a callback between them; two loops.
    const Case cases[] = {
        {LoopType::Restart, 1.25f, 0.5f, 1},  // rewound to 0, half-way through the first move again
        {LoopType::Restart, 2.0f, 3.0f, 2},
        {LoopType::Yoyo, 1.25f, 2.0f, 1},  // backwards through the second move; no callbacks backwards
        {LoopType::Yoyo, 2.0f, 0.0f, 1},
    };
    for (const Case& c : cases) {
        // Cases that stop at 1.25 s leave a sequence running whose callback refers to this
        // iteration's counter. The engine must drop it before the next case steps a frame.
        World::Reset();
        TweenEngine::Reset();
        GameObject& o = GameObject::Create("o");
        int callbacks = 0;
        Tween::Sequence()
            .Append(Tween::LocalMove(o.transform(), {1, 0, 0}, 0.5f).SetEase(Ease::Linear))
            .AppendCallback([&] { ++callbacks; })
            .Append(Tween::LocalMove(o.transform(), {3, 0, 0}, 0.5f).SetEase(Ease::Linear))
            .SetLoops(2, c.type);
        // At 1.25 s the second loop is 0.25 s old. Restart reads the timeline at 0.25, giving 0.5;
        // Yoyo reads it at 1 - 0.25 = 0.75, half-way from 1 to 3, giving 2.
        Play(c.at);
        SCOPED_TRACE(::testing::Message() << "type " << static_cast<int>(c.type) << " at " << c.at);
        EXPECT_FLOAT_EQ(o.transform().localPosition().x, c.expected);
        EXPECT_EQ(callbacks, c.callbacks);
    }
}

TEST_F(TweenTest, SequenceSkipsItemsWhoseTargetDied) {
    GameObject& first = GameObject::Create("first");
    Dial& second = GameObject::Create("second").AddComponent<Dial>();
    int childKills = 0;
    bool done = false;
    Tween::Sequence()
        .Append(Tween::Move(first.transform(), {1, 0, 0}, 0.5f).OnKill([&] { ++childKills; }))
        .Append(DialTo(second, 1, 0.5f))
        .OnComplete([&] { done = true; });
    Play(0.25f);
    GameObject::Destroy(first);
    // The second item still starts at 0.5 s although the first ended early. At 0.75 s it is half
    // done, hence 0.5.
    Play(0.5f);
    EXPECT_EQ(childKills, 1);
    EXPECT_FLOAT_EQ(second.value, 0.5f) << "the timeline keeps its times";
    Play(0.25f);
    EXPECT_TRUE(done);
}

TEST_F(TweenTest, SequenceKillAndTarget) {
    GameObject& owner = GameObject::Create("popup");
    Dial& dial = GameObject::Create("d").AddComponent<Dial>();
    int kills = 0;
    TweenSequence seq = Tween::Sequence(&owner).Append(DialTo(dial, 1, 1.0f).OnKill([&] { ++kills; }));
    seq.OnKill([&] { ++kills; });
    Play(0.25f);
    EXPECT_TRUE(Tween::IsTweening(dial)) << "a sequence's items count as tweening";
    GameObject::Destroy(owner);
    Play(0.25f);
    // One kill comes from the item and one from the sequence. The dial keeps 0.25, so the item was
    // ended without being completed.
    EXPECT_EQ(kills, 2) << "dies with its target, taking its items";
    EXPECT_FALSE(Tween::IsTweening(dial));
    EXPECT_FLOAT_EQ(dial.value, 0.25f);

    TweenSequence again = Tween::Sequence().Append(DialTo(dial, 0, 1.0f));
    Play(0.5f);
    again.Kill(true);
    EXPECT_FLOAT_EQ(dial.value, 0.0f) << "completing a sequence completes its items";
    EXPECT_EQ(TweenEngine::ActiveCount(), 0u);
}

TEST_F(TweenTest, SequenceRefusesATweenThatAlreadyRuns) {
    Dial& dial = GameObject::Create("d").AddComponent<Dial>();
    TweenHandle running = DialTo(dial, 1, 1.0f);
    Play(0.125f);
    // The capture has to exist before Append, which logs the refusal at once.
    LogCapture log;
    TweenSequence seq = Tween::Sequence().Append(running);
    EXPECT_TRUE(log.Contains("[Tween] Only a tween that has not started and is in no sequence can join a sequence"));
    // The refused tween adds no time, so the sequence stays empty.
    EXPECT_FLOAT_EQ(seq.Duration(), 0.0f);
    Play(0.125f);
    EXPECT_FLOAT_EQ(dial.value, 0.25f) << "it keeps running on its own";
}

TEST_F(TweenTest, SequenceCallbacksMayKillTheSequence) {
    Dial& dial = GameObject::Create("d").AddComponent<Dial>();
    for (bool completeFromOutside : {false, true}) {
        TweenEngine::Reset();
        int kills = 0;
        // Declared ahead of the assignment so that the callback can capture the handle by
        // reference and find it filled in when it runs.
        TweenSequence seq;
        seq = Tween::Sequence()
                  .Append(DialTo(dial, 1, 0.25f))
                  .AppendCallback([&] { seq.Kill(); })
                  .Append(DialTo(dial, 5, 0.25f).OnKill([&] { ++kills; }));
        if (completeFromOutside)
            seq.Complete();
        else
            Play(0.5f);
        SCOPED_TRACE(completeFromOutside ? "completed from outside" : "played");
        EXPECT_FALSE(seq.IsValid());
        // The last item never starts, yet its OnKill still runs once when the sequence dies. Had
        // it run, the dial would have moved towards 5.
        EXPECT_EQ(kills, 1);
        EXPECT_FLOAT_EQ(dial.value, 1.0f) << "nothing after the callback ran";
        EXPECT_EQ(TweenEngine::ActiveCount(), 0u);
    }
}
