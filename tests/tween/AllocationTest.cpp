/*
 * Runs one batch of tweens twice and checks that the frames of the second run allocate nothing and
 * that the pool keeps the capacity the first run gave it.
 */
#include "TweenFixture.h"
#include "platform/core/AllocationCount.h"

using namespace Engine;

TEST_F(TweenTest, SteadyFramesAndReusedSlotsAllocateNothing) {
    GameObject& o = GameObject::Create("o");
    Dial& dial = o.AddComponent<Dial>();
    auto startBatch = [&] {
        for (int i = 0; i < 50; ++i) {
            // Two loops of 0.5 s end exactly with Play(1.0f); the sequence below needs only 0.25 +
            // 0.25 s.
            Tween::Move(o.transform(), {1, 2, 3}, 0.5f).SetLoops(2, LoopType::Yoyo).OnComplete([&dial] {
                ++dial.sets;
            });
            DialTo(dial, 1, 0.5f);
        }
        Tween::Sequence().Append(Tween::Scale(o.transform(), 2.0f, 0.25f)).AppendInterval(0.25f).AppendCallback([] {});
    };
    startBatch();
    Play(1.0f);  // the first batch sizes the pool, then ends
    ASSERT_EQ(TweenEngine::ActiveCount(), 0u);
    size_t capacity = TweenEngine::PoolCapacity();

    startBatch();  // the same again comes from reused slots
    // Counted after the batch is started, so only the frames are measured, not the set-up.
    const int64_t before = HeapAllocations();
    Play(1.0f);
    EXPECT_EQ(HeapAllocations() - before, 0) << "frames with running tweens";
    EXPECT_EQ(TweenEngine::PoolCapacity(), capacity);
    EXPECT_EQ(TweenEngine::ActiveCount(), 0u);
}
