/*
 * Exercises the ball of a running level: steering, the shape of a hop, landing, falling, death and
 * revival. The tests build a song in memory, step frames through the headless driver and read the
 * results from the ball, the game and the map. Several force a landing by handing a tile straight
 * to OnTriggerEnter, which saves waiting for the ball to arrive; the unsteered runs let the hops
 * do it. Build has to come before Start, because the tap acts on the rig that Build made. Tile ids
 * count the beats from 0, so id 4 in a song of half-second beats is the beat at 2.0 s.
 */
#include <cmath>

#include "LevelFixture.h"
#include "platform/core/Trigger.h"

using namespace Tonvale;
using namespace LevelTesting;
using Engine::GameObject;

namespace {

class BallTest : public LevelTest {
protected:
    // The tap begins play and the two frames let it take effect. A failed ASSERT leaves only this
    // helper, so the calling test still runs on after it.
    void Start() {
        driver.Tap({540, 500});
        driver.Step(2);
        ASSERT_TRUE(rig.game->isPlaying);
    }
};

}  // namespace

// 54 px at 3.1 / 540 units per pixel is 0.31 units, and 0.31 × 1.6 is 0.496. The press gets a
// frame of its own, so the second frame sees the whole drag from 300 to 354.
TEST_F(BallTest, DragOf54PixelsAtSensitivity16Moves0496) {
    Build(EvenSong(20, 0.5f));
    Start();
    EXPECT_FLOAT_EQ(rig.ball->sensitivity, 1.6f);
    EXPECT_FLOAT_EQ(rig.ball->unitsPerPixel, 3.1f / 540.0f);
    const float x0 = rig.ball->transform().position().x;
    driver.TouchDown({300, 500});
    driver.Step();
    driver.TouchMove({354, 500});
    driver.Step();
    EXPECT_NEAR(rig.ball->transform().position().x - x0, 0.496f, 1e-4f);
}

TEST_F(BallTest, ArrowKeysSteerToo) {
    Build(EvenSong(20, 0.5f));
    Start();
    const float x0 = rig.ball->transform().position().x;
    driver.KeyDown(Engine::KeyCode::D);
    driver.Step(6);
    EXPECT_GT(rig.ball->transform().position().x, x0 + 0.2f);
}

TEST_F(BallTest, HopHeightFromTheBeatGap) {
    struct Case {
        float gap, height;
    };
    // The three heights fit 3.5 × gap × 1.3 held between 1.5 and 3.5: 0.25 s gives 1.1375 and is
    // raised to 1.5, 1.0 s gives 4.55 and is cut to 3.5, 0.5 s gives 2.275 and stays.
    for (Case c : {Case{0.25f, 1.5f}, Case{1.0f, 3.5f}, Case{0.5f, 3.5f * 0.5f * 1.3f}}) {
        // The test framework runs SetUp once per test, not once per case, so the loop makes a new
        // world and profile itself.
        Clean();
        SetUp();
        Build(EvenSong(8, c.gap));
        rig.ball->SetUpHop();
        EXPECT_NEAR(rig.ball->hopHeight, c.height, 1e-4f) << c.gap;
        // At its midpoint a quadratic curve gives the control point half the weight. With both
        // ends at height 0 the ball therefore peaks at half of hopHeight, for example 1.1375 for
        // 2.275.
        const Engine::Vector3 apex = CharacterController::QuadraticPoint(0.5f, rig.ball->hopStart, rig.ball->hopControl,
                                                                         rig.ball->hopEnd);
        EXPECT_NEAR(apex.y, c.height * 0.5f, 1e-4f);
    }
}

TEST_F(BallTest, PassingTheNextTileCloseRestsOnItFartherFalls) {
    struct Case {
        float offset;
        bool rests;
    };
    // The two offsets sit on either side of the limit: 0.29 beside the tile's centre still holds
    // the ball, while 0.3 already lets it drop.
    for (Case c : {Case{0.29f, true}, Case{0.3f, false}}) {
        Clean();
        SetUp();
        Build(EvenSong(20, 0.5f));
        Start();
        PlatformController* next = TileWithId(1);
        ASSERT_NE(next, nullptr);
        next->trigger()->enabled = false;  // the landing never fires
        const float x = next->transform().position().x + c.offset;
        // The steering target moves along with the ball, so steering does not pull it sideways off
        // the offset under test.
        rig.ball->targetX = x;
        rig.ball->transform().SetPosition({x, 0, rig.ball->transform().position().z});
        driver.StepSeconds(1.5f);
        if (c.rests) {
            EXPECT_FALSE(rig.game->isDead);
            EXPECT_FLOAT_EQ(rig.ball->transform().position().y, 0.0f);
            EXPECT_FLOAT_EQ(rig.ball->transform().position().z, next->transform().position().z);
        } else {
            EXPECT_TRUE(rig.game->isDead) << "falls below −2";
            EXPECT_LT(rig.ball->target.y, -2.0f);
        }
    }
}

// Landing on tile 3 first skips 1 and 2 and counts as one landing. Tile 2 then changes neither the
// count nor the current and next tile, so progress never runs backwards.
TEST_F(BallTest, LandingOnALowerIdIsIgnored) {
    Build(EvenSong(20, 0.5f));
    Start();
    PlatformController* three = TileWithId(3);
    PlatformController* two = TileWithId(2);
    rig.ball->OnTriggerEnter(three->gameObject());
    EXPECT_EQ(rig.ball->landings, 1);
    rig.ball->OnTriggerEnter(two->gameObject());
    EXPECT_EQ(rig.ball->landings, 1);
    EXPECT_EQ(rig.ball->CurrentTile()->node.Id, 3);
    EXPECT_EQ(rig.ball->NextTile()->node.Id, 4);
}

TEST_F(BallTest, FakeTileEndsTheBall) {
    Build(EvenSong(20, 0.5f));
    Start();
    GameObject* fake = PlatformController::SpawnFakeTile({0, 0, 30});
    ASSERT_NE(fake, nullptr);
    rig.ball->OnTriggerEnter(*fake);
    EXPECT_TRUE(rig.game->isDead);
    EXPECT_FALSE(rig.game->isPlaying);
}

TEST_F(BallTest, DeadGroundInTheFrameOfALandingIsIgnored) {
    Build(EvenSong(20, 0.5f));
    Start();
    GameObject& ground = GameObject::Create("Ground");
    ground.tag = "DeadGround";
    rig.ball->OnTriggerEnter(TileWithId(2)->gameObject());  // lands; hopTileId still names the old tile
    rig.ball->OnTriggerEnter(ground);
    EXPECT_FALSE(rig.game->isDead);
    driver.Step();
    // The same ground that was ignored in the landing frame ends the ball one frame later.
    rig.ball->OnTriggerEnter(ground);
    EXPECT_TRUE(rig.game->isDead);
}

TEST_F(BallTest, EveryThirtiethLandingStartsAGroundPhase) {
    LevelRig::Options options;
    // Tiles 1 to 61 must all be alive at once for the loop below, so the rig gets more tiles than
    // the song has beats and none is reused early.
    options.tileCount = 128;
    Build(EvenSong(100, 0.5f), BeatAudio::Data::HardSong::Easy, 1, options);
    rig.game->songTime = 60;  // every beat within reach of the generator
    driver.Step(110);
    // Ids go upwards because a landing on a lower id is ignored. Of the 61 landings, the 30th and
    // the 60th ask for a ground phase, which makes 2 requests.
    for (int id = 1; id <= 61; ++id) {
        PlatformController* tile = TileWithId(id);
        ASSERT_NE(tile, nullptr) << id;
        rig.ball->OnTriggerEnter(tile->gameObject());
    }
    EXPECT_EQ(rig.ball->landings, 61);
    EXPECT_EQ(rig.map->groundPhaseRequests, 2);
}

// Tile 4 is the beat at 2.0 s and lies at z = 2.0 × 8 = 16, so the revived ball stands at 16 and
// the clock goes back to 16 / 8 = 2.0. Play stays stopped after the revival.
TEST_F(BallTest, ReviveReturnsToTheLastTile) {
    Build(EvenSong(20, 0.5f));
    Start();
    PlatformController* tile = TileWithId(4);
    rig.ball->OnTriggerEnter(tile->gameObject());
    rig.ball->Dead();
    driver.StepSeconds(1.0f);  // the fade ends the ball; the stand-in declines by default
    rig.ball->Revive();
    const Engine::Vector3 at = tile->transform().position();
    EXPECT_EQ(rig.ball->transform().position(), at);
    EXPECT_FLOAT_EQ(rig.game->distance, at.z);
    EXPECT_FLOAT_EQ(rig.game->songTime, at.z / 8.0f);
    EXPECT_FALSE(rig.game->isPlaying);
}

// A new player's first run: a ball that is tapped off and never steered lands on every centred
// tile, whatever the difficulty; without them it misses the first zigzag at once.
TEST_F(BallTest, AnUnsteeredBallLandsOnTheTutorialTiles) {
    struct Case {
        int tutorialTiles;
        BeatAudio::Data::HardSong hard;
        int landingsBeforeTheEnd;  // the ball's landings when it ends
    };
    // The ball starts on tile 0, so eight centred tiles give landings on 1 to 7. With none, tile 1
    // is already 0.5 to the side, beyond the ball's reach, and the count stays 0.
    for (Case c : {Case{8, BeatAudio::Data::HardSong::Easy, 7}, Case{8, BeatAudio::Data::HardSong::VeryHard, 7},
                   Case{0, BeatAudio::Data::HardSong::Easy, 0}}) {
        Clean();
        SetUp();
        LevelRig::Options options;
        options.tutorialTiles = c.tutorialTiles;
        Build(EvenSong(40, 0.5f), c.hard, 3, options);
        Start();
        // The limit of 600 frames, ten seconds, turns a ball that never dies into a failed count
        // below instead of an endless loop.
        for (int frame = 0; frame < 60 * 10 && rig.game->deathCount == 0; ++frame) driver.Step();
        EXPECT_EQ(rig.game->deathCount, 1) << c.tutorialTiles;
        EXPECT_EQ(rig.ball->landings, c.landingsBeforeTheEnd) << c.tutorialTiles;
        for (int id = 0; id < c.tutorialTiles; ++id) {
            SCOPED_TRACE(id);
            const PlatformController* tile = TileWithId(id);
            if (!tile) continue;  // already back in the pool
            EXPECT_EQ(tile->transform().position().x, 0.0f);
            EXPECT_EQ(tile->mode, TileMode::Static);
        }
    }
}
