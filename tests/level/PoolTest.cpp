/*
 * Tests the pool that hands out ready-made copies of a prefab in a ring. MakePool registers a
 * prefab whose copies count their spawn calls, then builds a pool with one entry, "Copy". The
 * tests take copies and compare pointers, to see which one comes next and whether it was told
 * about its spawn.
 */
#include "LevelFixture.h"
#include "level/IPoolSpawnable.h"
#include "level/PoolEvents.h"
#include "platform/core/Log.h"

using namespace Tonvale;
using Engine::GameObject;

namespace {

class SpawnCounter final : public Engine::Behaviour, public IPoolSpawnable {
public:
    int spawns = 0;
    void OnPoolSpawn() override { ++spawns; }
};

class PoolTest : public LevelTest {
protected:
    Pool& MakePool(int count) {
        Engine::Resources::RegisterPrefab("Test/Copy", [](GameObject& root) { root.AddComponent<SpawnCounter>(); });
        Engine::World::BeginConstruction();
        GameObject& o = GameObject::Create("Pool");
        Pool& pool = o.AddComponent<Pool>();
        // The entry goes in before EndConstruction, and the tests then find the ring filled
        // without stepping a frame.
        pool.entries.push_back({"Copy", "Test/Copy", count, {}, 0});
        Engine::World::EndConstruction();
        return pool;
    }
};

}  // namespace

TEST_F(PoolTest, RingOfThreeGivesTheFirstCopyAgainAsTheFourth) {
    Pool& pool = MakePool(3);
    ASSERT_EQ(pool.Find("Copy")->ring.size(), 3u);
    for (auto& copy : pool.Find("Copy")->ring) EXPECT_FALSE(copy->activeSelf()) << "copies wait inactive";

    std::vector<GameObject*> taken;
    // The fourth request wraps round to the first copy although it was never given back. A caller
    // must therefore expect its oldest copy to be moved away once the ring is used up.
    for (int i = 0; i < 4; ++i) taken.push_back(pool.Take("Copy", {0, 0, static_cast<float>(i)}, true));
    EXPECT_EQ(taken[3], taken[0]);
    EXPECT_NE(taken[1], taken[0]);
    EXPECT_NE(taken[2], taken[0]);
    EXPECT_EQ(taken[3]->transform().position().z, 3.0f) << "repositioned";
    EXPECT_TRUE(taken[3]->activeSelf());
    EXPECT_EQ(taken[0]->GetComponent<SpawnCounter>()->spawns, 2) << "reset on each hand-out";
    EXPECT_EQ(&taken[0]->transform().parent()->gameObject(), &pool.gameObject());
}

TEST_F(PoolTest, WithoutNotifyNoSpawnCall) {
    Pool& pool = MakePool(1);
    GameObject* o = pool.Take("Copy", {}, false);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->GetComponent<SpawnCounter>()->spawns, 0);
    // With notify off the copy is handed out silently, and the caller can send the spawn call
    // itself later.
    PoolEvents::SendSpawn(o->transform());
    EXPECT_EQ(o->GetComponent<SpawnCounter>()->spawns, 1);
}

TEST_F(PoolTest, UnknownKeyLogsAndYieldsNothing) {
    Pool& pool = MakePool(1);
    Engine::LogCapture log;
    EXPECT_EQ(pool.Take("Nope", {}, true), nullptr);
    EXPECT_TRUE(log.Contains("Pool ko co Key: Nope"));
}

TEST_F(PoolTest, ReserveGrowsTheRingAndHandsTheNewCopiesOutNext) {
    Pool& pool = MakePool(2);
    // This is a copy of the ring, so it still shows the old order after Reserve has changed the
    // original.
    const std::vector<Engine::Handle<GameObject>> before = pool.Find("Copy")->ring;
    GameObject* first = pool.Take("Copy", {}, false);
    // Call the old copies A and B, with A just taken. Growing to 5 adds three new ones that come
    // before B, so the order is new, new, new, B, A, and A, the latest in use, is reused last.
    pool.Reserve("Copy", 5);
    ASSERT_EQ(pool.Find("Copy")->ring.size(), 5u);
    std::vector<GameObject*> next;
    for (int i = 0; i < 5; ++i) next.push_back(pool.Take("Copy", {}, false));
    for (int i = 0; i < 3; ++i) {
        EXPECT_NE(next[static_cast<size_t>(i)], first) << "fresh copies before the old ones";
        EXPECT_NE(next[static_cast<size_t>(i)], before[1].Get());
    }
    EXPECT_EQ(next[3], before[1].Get()) << "then the old copies, oldest first";
    EXPECT_EQ(next[4], first);
    pool.Reserve("Copy", 3);
    EXPECT_EQ(pool.Find("Copy")->ring.size(), 5u) << "never shrinks";
}
