/*
 * Checks single tiles without playing a song: what a landing scores, collects and drops, where
 * fake tiles stand, and how a tile is reset for its next use. A test takes a tile from the pool
 * with Tile, moves the ball with Ball, and calls OnTriggerEnter itself in place of a real
 * collision. The landing event then adds its perfect flag to `landed`, while markers, bursts and
 * the gem are read from the tile.
 */
#include <limits>
#include <utility>

#include "LevelFixture.h"
#include "platform/core/Log.h"

using namespace Tonvale;
using namespace LevelTesting;
using Engine::GameObject;

namespace {

class TileTest : public LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        Build(EvenSong(12, 0.5f));
        const Engine::EventToken token = LandingEvents::Subscribe([this](bool perfect) { landed.push_back(perfect); });
        // The callback uses this fixture, so its removal is queued here with a copy of the token.
        listening_.push_back([token] { LandingEvents::Unsubscribe(token); });
    }
    // A tile of the pool standing for beat `id` at x.
    PlatformController& Tile(int id, float x) {
        // The id also spaces the tiles one unit apart in z. It matters for landings too, since
        // beat 0 is the start tile and scores nothing.
        GameObject* o = rig.pool->Take(Pool::PlatformAlive, {x, 0, 100.0f + static_cast<float>(id)}, true);
        o->GetComponent<Jumpable>()->node = Node(id, 1.0f, 0, 0);
        return *o->GetComponent<PlatformController>();
    }
    GameObject& Ball(float x) {
        // The ball stays at z = 0 while the tiles stand at 100 and beyond, so a landing is judged
        // perfect by the x distance alone.
        rig.ball->transform().SetPosition({x, 0, 0});
        return rig.ball->gameObject();
    }
    static std::vector<float> FakeXs(const PlatformController& tile) {
        std::vector<float> xs;
        // Always A before B, with missing ones left out; the expected lists below rely on that
        // order, and an empty list means no fakes.
        for (auto* f : {tile.fakeTileA.Get(), tile.fakeTileB.Get()})
            if (f) xs.push_back(f->transform().position().x);
        return xs;
    }
    std::vector<bool> landed;
};

}  // namespace

TEST_F(TileTest, PerfectWithinRadius) {
    struct Case {
        float offset;
        bool perfect;
    };
    // The offset counts from the tile's own x, here 0.25, and not from the middle of the track.
    // 0.2 is still perfect, 0.21 is not.
    for (Case c : {Case{0.0f, true}, Case{0.2f, true}, Case{-0.2f, true}, Case{0.21f, false}, Case{-0.29f, false}}) {
        landed.clear();
        Tile(3, 0.25f).OnTriggerEnter(Ball(0.25f + c.offset));
        ASSERT_EQ(landed.size(), 1u) << c.offset;
        EXPECT_EQ(landed[0], c.perfect) << c.offset;
    }
}

TEST_F(TileTest, FirstTileScoresAndCollectsNothing) {
    PlatformController& tile = Tile(0, 0);
    tile.SetStarMarker(1);
    tile.OnTriggerEnter(Ball(0));
    EXPECT_TRUE(landed.empty());
    // The marker is still showing, so the start tile did not collect it.
    EXPECT_TRUE(tile.starMarkers[0]->activeSelf());
}

TEST_F(TileTest, DeadBallLandsNothing) {
    rig.game->isDead = true;
    Tile(4, 0).OnTriggerEnter(Ball(0));
    EXPECT_TRUE(landed.empty());
}

TEST_F(TileTest, FakeTilesBesideTheTile) {
    struct Case {
        TileMode mode;
        float x;
        bool close;
        std::vector<float> fakes;
    };
    // With two fakes, they take whichever of the lanes -0.5, 0 and 0.5 the tile leaves free. A
    // single fake stands 0.5 to one side: from 0 it goes to -0.5, but from -0.3 it goes to 0.2
    // instead of -0.8. A close tile gets none and becomes Static.
    const std::vector<Case> cases = {
        {TileMode::StraightWith2Dead, -0.5f, false, {0.0f, 0.5f}},
        {TileMode::StraightWith2Dead, 0.0f, false, {-0.5f, 0.5f}},
        {TileMode::StraightWith2Dead, 0.5f, false, {-0.5f, 0.0f}},
        {TileMode::StraightWith1Dead, 0.0f, false, {-0.5f}},
        {TileMode::StraightWith1Dead, -0.3f, false, {0.2f}},
        {TileMode::StraightWith2Dead, 0.0f, true, {}},
        {TileMode::MoveWithCurver, 0.0f, false, {}},
    };
    for (const Case& c : cases) {
        PlatformController& tile = Tile(5, 0);
        tile.ApplyMode(c.mode, {c.x, 0, 40}, 1.0f, c.close);
        const std::vector<float> xs = FakeXs(tile);
        ASSERT_EQ(xs.size(), c.fakes.size()) << InfoOf(c.mode).name << " at " << c.x;
        for (size_t i = 0; i < xs.size(); ++i)
            EXPECT_NEAR(xs[i], c.fakes[i], 1e-5f) << InfoOf(c.mode).name << " at " << c.x;
        EXPECT_EQ(tile.mode, c.close ? TileMode::Static : c.mode);
        for (auto* f : {tile.fakeTileA.Get(), tile.fakeTileB.Get()}) {
            if (f) {
                // The space at the end is part of the name.
                EXPECT_EQ(f->name, "Platform Dead ");
            }
        }
    }
}

TEST_F(TileTest, LandingDropsFakeTilesAndCollectsMarkers) {
    PlatformController& tile = Tile(6, 0);
    tile.ApplyMode(TileMode::StraightWith2Dead, {0, 0, 40}, 1.0f, false);
    // Kept in a pointer of its own, because the tile drops its reference on landing while the fake
    // itself is checked half a second later.
    GameObject* fake = tile.fakeTileA.Get();
    tile.SetStarMarker(2);
    tile.OnTriggerEnter(Ball(0));
    EXPECT_FALSE(tile.fakeTileA.IsValid()) << "forgotten at once";
    EXPECT_FALSE(tile.starMarkers[0]->activeSelf());
    // Bursts are chosen by star count: two stars play the one at index 1.
    EXPECT_TRUE(tile.starBursts[1]->activeSelf());
    driver.StepSeconds(0.5f);
    EXPECT_FALSE(fake->activeSelf()) << "deactivated once it has dropped";
}

TEST_F(TileTest, GemLandingAddsExactlyOneGemAndHoldsAtTheTopOfTheRange) {
    constexpr int kTop = std::numeric_limits<int>::max();
    // The last two cases sit at the top of the int range, where adding one more gem would
    // overflow; the balance has to stay there.
    const std::pair<int, int> cases[] = {{4, 5}, {kTop - 1, kTop}, {kTop, kTop}};
    int id = 7;
    for (const auto& [before, after] : cases) {
        PlayerStore::SetGems(before);
        PlatformController& tile = Tile(id, static_cast<float>(id));
        tile.SetGem(true);
        tile.OnTriggerEnter(Ball(static_cast<float>(id) + 0.1f));
        EXPECT_EQ(PlayerStore::GetGems(), after) << "from " << before;
        EXPECT_FALSE(tile.gem->activeSelf());
        EXPECT_TRUE(tile.gemBurst->activeSelf());
        ++id;
    }
}

TEST_F(TileTest, SpawnNotificationResetsTheTile) {
    PlatformController& tile = Tile(8, 0);
    tile.SetGem(true);
    tile.SetStarMarker(3);
    tile.SetPercentMarker(40);
    // Leaves the tile as used as possible, so that each check below proves something was really
    // put back.
    tile.Shake();
    tile.OnPoolSpawn();
    EXPECT_FALSE(tile.hasGem);
    EXPECT_EQ(tile.starCount, 0);
    for (auto& m : tile.starMarkers) EXPECT_FALSE(m->activeSelf());
    EXPECT_FALSE(tile.percentMarker->activeSelf());
    // A reused tile whose trigger stayed off could not be landed on.
    EXPECT_TRUE(tile.trigger()->enabled);
}

TEST_F(TileTest, StarLayouts) {
    PlatformController& tile = Tile(9, 0);
    tile.SetStarMarker(3);
    EXPECT_EQ(tile.starMarkers[1]->transform().localPosition(), (Engine::Vector3{-0.85f, 0.5f, 0}));
    // The same tile goes from three stars to two, so the layout must move and the third marker
    // must be hidden again.
    tile.SetStarMarker(2);
    EXPECT_EQ(tile.starMarkers[0]->transform().localPosition(), (Engine::Vector3{-0.4f, 0.5f, 0}));
    EXPECT_FALSE(tile.starMarkers[2]->activeSelf());
}

TEST_F(TileTest, InvisibleTileDeactivatesAndLogs) {
    PlatformController& tile = Tile(10, 0);
    // The log line is built from the object's name, so it is set to a known one first.
    tile.gameObject().name = "Platform 10";
    Engine::LogCapture log;
    tile.gameObject().NotifyBecameInvisible();
    EXPECT_FALSE(tile.gameObject().activeSelf());
    EXPECT_TRUE(log.Contains("audisable: Platform 10"));
}
