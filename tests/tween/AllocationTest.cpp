#include <atomic>
#include <cstdlib>
#include <new>

#include "TweenFixture.h"

// Counts heap allocations while armed, to prove a steady frame of tweens takes no memory.
namespace {
std::atomic<bool> armed{false};
std::atomic<int> allocations{0};
}  // namespace

// Replacements of the global operators; gcc cannot tell they pair malloc with free on purpose.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    if (armed.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

using namespace Engine;

TEST_F(TweenTest, SteadyFramesAndReusedSlotsAllocateNothing) {
    GameObject& o = GameObject::Create("o");
    Dial& dial = o.AddComponent<Dial>();
    auto startBatch = [&] {
        for (int i = 0; i < 50; ++i) {
            Tween::Move(o.transform(), {1, 2, 3}, 0.5f).SetLoops(2, LoopType::Yoyo).OnComplete([&dial] { ++dial.sets; });
            DialTo(dial, 1, 0.5f);
        }
        Tween::Sequence().Append(Tween::Scale(o.transform(), 2.0f, 0.25f)).AppendInterval(0.25f).AppendCallback([] {});
    };
    startBatch();
    Play(1.0f);  // the first batch sizes the pool, then ends
    ASSERT_EQ(TweenEngine::ActiveCount(), 0u);
    size_t capacity = TweenEngine::PoolCapacity();

    startBatch();  // the same again comes from reused slots
    allocations = 0;
    armed = true;
    Play(1.0f);
    armed = false;
    EXPECT_EQ(allocations.load(), 0) << "frames with running tweens";
    EXPECT_EQ(TweenEngine::PoolCapacity(), capacity);
    EXPECT_EQ(TweenEngine::ActiveCount(), 0u);
}
