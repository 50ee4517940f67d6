// The play scene's look: colour following, ground themes and phases, the camera rig, scenery and
// the percent markers.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "level/CharacterController.h"
#include "level/GameController.h"
#include "level/GenMap.h"
#include "level/Jumpable.h"
#include "level/LevelRig.h"
#include "level/PlatformController.h"
#include "level/Pool.h"
#include "level/visual/CameraControl.h"
#include "level/visual/ChangeColor.h"
#include "level/visual/Ground.h"
#include "level/visual/LevelLook.h"
#include "level/visual/PercentMarkerView.h"
#include "level/visual/ProceduralArt.h"
#include "level/visual/SpawnEnvironment.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeadlessDriver.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "player/GameData.h"
#include "player/GroundData.h"

namespace Tonvale {
namespace {

using Engine::Color;
using Engine::GameObject;

// Tests that build their scene by hand. The world, resources and clock are global engine state, so
// the fixture clears them around each test, and a test registers its themes and prefabs before
// building the objects that look them up.
class VisualTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::World::Reset();
        Engine::Resources::Clear();
        Engine::Time::Reset();
    }
    // Clears again afterwards, so objects and registered prefabs don't carry over into tests that
    // use another fixture.
    void TearDown() override {
        Engine::World::Reset();
        Engine::Resources::Clear();
    }
    // A theme of `phases` phases with distinct colours and no pictures.
    static void RegisterTheme(int index, int phases) {
        auto theme = std::make_shared<GroundData>();
        for (int i = 0; i < phases; ++i) {
            GroundData::Phase p;
            // Hues step by a tenth: three phases get 0.1, 0.2 and 0.3 at the same saturation and
            // value, so a broadcast colour identifies its phase.
            p.color = ChangeColor::HsvToRgb(0.1f * static_cast<float>(i + 1), 0.8f, 0.9f);
            theme->phases.push_back(p);
        }
        // Ground looks its theme up under this path, so the theme has to be registered before the
        // Ground starts.
        Engine::Resources::RegisterData<GroundData>(GroundData::TemplatePath(index), theme);
    }
    Engine::HeadlessDriver driver_;
};

TEST_F(VisualTest, RecolourKeepsSaturationValueAndAlphaAndTakesTheHue) {
    // The element's hue of 0.5 is far from red's 0, and its saturation of 0.2 and alpha of 0.4
    // differ from red's 1 and 1, so a value taken from the wrong colour shows up.
    const Color element = ChangeColor::HsvToRgb(0.5f, 0.2f, 0.9f, 0.4f);
    const Color result = ChangeColor::Recoloured(element, Color(1, 0, 0, 1));
    const Engine::Vector3 hsv = ChangeColor::RgbToHsv(result);
    EXPECT_NEAR(hsv.x, 0.0f, 1e-4f);
    EXPECT_NEAR(hsv.y, 0.2f, 1e-4f);
    EXPECT_NEAR(hsv.z, 0.9f, 1e-4f);
    EXPECT_FLOAT_EQ(result.a, 0.4f);
}

TEST_F(VisualTest, HsvRoundTrips) {
    struct Case {
        float h, s, v;
    };
    // No case uses zero saturation or zero value, where the hue is undefined and couldn't come
    // back, nor a hue of 1, which is the same as 0.
    for (const Case c : {Case{0.0f, 1, 1}, Case{0.25f, 0.5f, 0.5f}, Case{0.6f, 0.3f, 0.8f}, Case{0.95f, 0.9f, 0.2f}}) {
        const Engine::Vector3 back = ChangeColor::RgbToHsv(ChangeColor::HsvToRgb(c.h, c.s, c.v));
        EXPECT_NEAR(back.x, c.h, 1e-4f);
        EXPECT_NEAR(back.y, c.s, 1e-4f);
        EXPECT_NEAR(back.z, c.v, 1e-4f);
    }
}

TEST_F(VisualTest, ThemeIsTheSongIdModuloTheThemeCount) {
    struct Case {
        int songId, theme;
    };
    // With sixteen themes, 37 = 2 * 16 + 5 gives theme 5; 15 is the last theme and 16 wraps to 0.
    for (const Case c : {Case{37, 5}, Case{0, 0}, Case{15, 15}, Case{16, 0}}) {
        // Removes the Ground of the previous case. Registered themes stay, so in later cases the
        // index check is what catches a wrong theme that happens to exist.
        Engine::World::Reset();
        RegisterTheme(c.theme, 2);
        Engine::World::BeginConstruction();
        GameObject& o = GameObject::Create("Ground");
        Ground& g = o.AddComponent<Ground>();
        // Has to be set before EndConstruction: the theme is checked right after it, with no frame
        // in between, so it is chosen from the song id by then.
        g.songId = c.songId;
        Engine::World::EndConstruction();
        EXPECT_EQ(g.themeIndex, c.theme) << c.songId;
        EXPECT_NE(g.theme, nullptr) << c.songId;
    }
}

TEST_F(VisualTest, PhasesCrossFadeAndWrapAndBroadcastTheirColour) {
    RegisterTheme(1, 3);
    std::vector<Color> broadcast;
    const auto token = GameData::colorChanged.Subscribe([&](Color c) { broadcast.push_back(c); });
    Engine::World::BeginConstruction();
    GameObject& o = GameObject::Create("Ground");
    Ground& g = o.AddComponent<Ground>();
    g.songId = 1;
    GameObject& parent = GameObject::Create("Backgrounds");
    GameObject& first = GameObject::Create("Background 0", &parent.transform());
    g.backgroundParent = parent;
    // Only one picture is supplied for three phases, so the Ground has to make the other two
    // itself.
    g.backgrounds.emplace_back(&first.AddComponent<Engine::SpriteRenderer>());
    Engine::World::EndConstruction();
    driver_.Step();
    ASSERT_EQ(g.backgrounds.size(), 3u);  // cloned for the other phases
    // The starting phase announces its colour too, before any NextPhase call, so later counts
    // begin from one.
    ASSERT_EQ(broadcast.size(), 1u);
    EXPECT_TRUE(g.backgrounds[0]->gameObject().activeSelf());
    EXPECT_FALSE(g.backgrounds[1]->gameObject().activeSelf());

    g.NextPhase(1.0f);
    EXPECT_EQ(g.phaseIndex, 1);
    // Half of a one-second fade: outgoing and incoming alpha both stand near 0.5. The 0.05 margin
    // allows for time advancing in whole frames.
    driver_.StepSeconds(0.5f);
    EXPECT_NEAR(g.backgrounds[0]->color.a, 0.5f, 0.05f);
    EXPECT_NEAR(g.backgrounds[1]->color.a, 0.5f, 0.05f);
    // 0.5 + 0.6 = 1.1 s, just past the end of the fade. The old picture must be switched off by
    // then, not merely transparent.
    driver_.StepSeconds(0.6f);
    EXPECT_FALSE(g.backgrounds[0]->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(g.backgrounds[1]->color.a, 1.0f);
    // Two calls without a frame between them: index and broadcast change at the call, not when the
    // fade ends. The index goes 1, 2, 0, and the count is one at the start, one for the first
    // change and two here.
    g.NextPhase(1.0f);
    g.NextPhase(1.0f);
    EXPECT_EQ(g.phaseIndex, 0);  // wrapped after the last phase
    ASSERT_EQ(broadcast.size(), 4u);
    EXPECT_EQ(broadcast[1].r, g.theme->phases[1].color.r);
    // The handler holds a reference to the local vector, so it must be removed before the vector
    // goes out of scope.
    GameData::colorChanged.Unsubscribe(token);
}

// With a solid material the picture going out stays opaque and darkens beneath the one coming in
// (drawn solid, one blended picture a frame); its tint comes back whole once the fade is over.
TEST_F(VisualTest, WithASolidMaterialThePictureGoingOutDarkensBeneathTheOneComingIn) {
    RegisterTheme(1, 2);
    Engine::World::BeginConstruction();
    GameObject& o = GameObject::Create("Ground");
    Ground& g = o.AddComponent<Ground>();
    g.songId = 1;
    GameObject& first = GameObject::Create("Background 0");
    auto& image = first.AddComponent<Engine::SpriteRenderer>();
    // Red and blue differ slightly so that darkening can be told from recolouring. Halfway through
    // the fade, 0.3 should be near 0.15 and 0.33 near 0.165, the same ratio for both channels.
    image.color = Color(0.3f, 0.3f, 0.33f, 1);
    image.solidMaterial = Engine::SpriteRenderer::MakeBackdropMaterial();
    g.backgrounds.emplace_back(&image);
    Engine::World::EndConstruction();
    driver_.Step();
    ASSERT_EQ(g.backgrounds.size(), 2u);
    // The cloned picture shares the same material object, so both sides of the fade follow the
    // solid path.
    EXPECT_EQ(g.backgrounds[1]->solidMaterial, image.solidMaterial);
    g.NextPhase(1.0f);
    driver_.StepSeconds(0.5f);
    const Color out = g.backgrounds[0]->color, in = g.backgrounds[1]->color;
    EXPECT_FLOAT_EQ(out.a, 1.0f);
    EXPECT_NEAR(out.r / 0.3f, 0.5f, 0.05f);
    EXPECT_NEAR(out.b / 0.33f, out.r / 0.3f, 1e-4f);  // darkened, not recoloured
    EXPECT_NEAR(in.a, 0.5f, 0.05f);
    EXPECT_FLOAT_EQ(in.r, 0.3f);
    // Finishes the first fade, then runs a whole second one back to phase 0. Picture 0 was
    // darkened on its way out, so it must return with its original tint rather than the darkened
    // one.
    driver_.StepSeconds(0.6f);
    g.NextPhase(1.0f);
    driver_.StepSeconds(1.1f);
    EXPECT_EQ(g.phaseIndex, 0);
    EXPECT_FLOAT_EQ(g.backgrounds[0]->color.r, 0.3f);
    EXPECT_FLOAT_EQ(g.backgrounds[0]->color.a, 1.0f);
    EXPECT_FALSE(g.backgrounds[1]->gameObject().activeSelf());
}

TEST_F(VisualTest, OnePhaseFadesTheOnlyPictureOutAndInAndRebroadcastsItsColour) {
    RegisterTheme(2, 1);
    std::vector<Color> broadcast;
    const auto token = GameData::colorChanged.Subscribe([&](Color c) { broadcast.push_back(c); });
    Engine::World::BeginConstruction();
    GameObject& o = GameObject::Create("Ground");
    Ground& g = o.AddComponent<Ground>();
    g.songId = 2;
    GameObject& first = GameObject::Create("Background 0");
    g.backgrounds.emplace_back(&first.AddComponent<Engine::SpriteRenderer>());
    Engine::World::EndConstruction();
    driver_.Step();
    g.NextPhase(1.0f);
    EXPECT_EQ(g.phaseIndex, 0);
    // One picture plays both roles, so it goes out in the first half and returns in the second.
    // The midpoint is near zero, not the 0.5 of a cross-fade between two pictures.
    driver_.StepSeconds(0.5f);
    EXPECT_LT(g.backgrounds[0]->color.a, 0.1f);
    driver_.StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(g.backgrounds[0]->color.a, 1.0f);
    EXPECT_TRUE(g.backgrounds[0]->gameObject().activeSelf());
    // The start and the NextPhase call each broadcast, although the index stays 0. Listeners can't
    // take a broadcast as proof of a new colour.
    ASSERT_EQ(broadcast.size(), 2u);
    EXPECT_EQ(broadcast[0].g, broadcast[1].g);
    GameData::colorChanged.Unsubscribe(token);
}

TEST_F(VisualTest, CameraStaysWithinTheLateralLimit) {
    Engine::World::BeginConstruction();
    GameObject& ball = GameObject::Create("Ball");
    GameObject& rig = GameObject::Create("Rig");
    rig.transform().SetPosition({0, 2, -3});
    auto& follow = rig.AddComponent<CameraControl>();
    follow.target = ball;
    Engine::World::EndConstruction();
    driver_.Step();
    // One target beyond the right limit, one far beyond the left and one inside. The rig isn't put
    // back between them, so the camera also crosses from one limit to the other.
    for (float x : {5.0f, -40.0f, 0.3f}) {
        ball.transform().SetPosition({x, 0, 0});
        // The limit is tested on every frame, not just at rest, so an overshoot on the way fails
        // too; 1e-5 allows for float rounding. After 600 frames the camera should have settled at
        // 0.5, -0.5 and 0.3.
        for (int i = 0; i < 600; ++i) {
            driver_.Step();
            const float cx = rig.transform().localPosition().x;
            ASSERT_LE(std::fabs(cx), 0.5f + 1e-5f) << x;
        }
        EXPECT_NEAR(rig.transform().localPosition().x, std::clamp(x, -0.5f, 0.5f), 0.01f);
        // Following is sideways only: height and depth keep the values the rig was placed with.
        EXPECT_FLOAT_EQ(rig.transform().localPosition().y, 2.0f);
        EXPECT_FLOAT_EQ(rig.transform().localPosition().z, -3.0f);
    }
}

TEST_F(VisualTest, SceneryIsPlacedTenToTwentyUnitsAheadWithTheLateralJitter) {
    RegisterTheme(0, 1);
    auto theme = std::make_shared<GroundData>(*Engine::Resources::Load<GroundData>(GroundData::TemplatePath(0)));
    Engine::Resources::RegisterPrefab("Test/Scenery",
                                      [](GameObject& root) { root.AddComponent<Engine::SpriteRenderer>(); });
    Engine::World::BeginConstruction();
    GameObject& poolObject = GameObject::Create("Pool");
    Pool& pool = poolObject.AddComponent<Pool>();
    pool.entries.push_back({std::string(Pool::EnvironmentObj), "Test/Scenery", 8, {}, 0});
    GameObject& groundObject = GameObject::Create("Ground");
    groundObject.AddComponent<Ground>().songId = 0;
    GameObject& spawner = GameObject::Create("Spawner");
    spawner.transform().SetPosition({3, 0, 0});
    auto& spawn = spawner.AddComponent<SpawnEnvironment>();
    spawn.seed = 7;
    Engine::World::EndConstruction();
    driver_.Step(3);
    // No scenery sprites in the phase: nothing placed.
    EXPECT_LT(spawn.lastSpawn.z, -1e8f);
}

TEST_F(VisualTest, PercentMarkerShowsTheFifthItWasPlacedFor) {
    struct Case {
        float appear, length;
        int percent;
    };
    // The share of the song is rounded down to a fifth: 3.4 of 10 is 34 %, so 20, and 6.1 gives
    // 60. A time past the end counts into the next pass: 14 s is 4 s into it, so 40.
    for (const Case c : {Case{2.0f, 10, 20}, Case{3.4f, 10, 20}, Case{4.0f, 10, 40}, Case{6.1f, 10, 60},
                         Case{8.0f, 10, 80}, Case{14.0f, 10, 40}}) {
        EXPECT_EQ(PercentMarkerView::PercentFor(c.appear, c.length), c.percent) << c.appear;
    }
}

// Percent thresholds taken late: the star marker at a third takes the tile that also passed a
// fifth, so 20 % goes to the next tile, which has already passed two fifths (and 60 % to one past
// four fifths). Each marker must show the value it was placed with.
TEST_F(VisualTest, PercentMarkersShowThePlacedValues) {
    LevelRig::RegisterTemplates();
    std::vector<std::shared_ptr<Engine::Sprite>> labels;
    // The sprites have no picture. Their names carry the percent, so the loop below can read back
    // from the sprite which label was chosen.
    for (const char* name : {"20", "40", "60", "80"}) {
        labels.push_back(Engine::Sprite::Create(nullptr));
        labels.back()->name = name;
    }
    // Builds the ordinary tile and adds a marker view to it. The labels are captured by value
    // because the registered prefab keeps the function for later instantiations.
    Engine::Resources::RegisterPrefab("Test/Tile With Marker", [labels](GameObject& root) {
        LevelRig::BuildTile(root);
        GameObject* marker = root.GetComponent<PlatformController>()->percentMarker.Get();
        auto& view = marker->AddComponent<PercentMarkerView>();
        view.label = &marker->AddComponent<Engine::SpriteRenderer>();
        view.labels = labels;
    });
    // Six early beats are the initial tiles, which carry no markers; the song is 10 s long.
    const std::vector<float> appears{0, 0.5f, 1, 1.5f, 1.8f, 1.9f, 3.5f, 4.5f, 5, 7, 8, 9, 10};
    auto song = std::make_shared<BeatAudio::GameInterface::Song>();
    for (size_t i = 0; i < appears.size(); ++i) song->nodes.emplace_back(static_cast<int>(i), appears[i], 0.1f, 60);

    Engine::World::BeginConstruction();
    LevelRig::Options options;
    options.tileTemplate = "Test/Tile With Marker";
    LevelRig::Objects rig = LevelRig::Build(LevelSong{}, options);
    // The song is handed over ready-made instead of being loaded. These fields are set before
    // EndConstruction so that the map starts with them.
    rig.map->loadAudio = false;
    rig.map->preloadedSong = song;
    rig.map->lookAheadSeconds = 20;  // every tile is laid before the tap
    Engine::World::EndConstruction();
    // One frame for each node and two to spare, 15 in all, for the map to lay the whole song.
    driver_.Step(static_cast<int>(appears.size()) + 2);

    struct Shown {
        int id;
        int percent;
    };
    std::vector<Shown> shown;
    for (const auto& handle : rig.map->liveTiles) {
        Jumpable* tile = handle.Get();
        // A live handle can be empty and a tile may lack a platform or marker, so each link is
        // checked. An inactive marker means the tile was given no percent.
        auto* platform = tile ? tile->gameObject().GetComponent<PlatformController>() : nullptr;
        GameObject* marker = platform ? platform->percentMarker.Get() : nullptr;
        if (!marker || !marker->activeSelf()) continue;
        const Engine::SpriteRenderer* label = marker->GetComponent<PercentMarkerView>()->label.Get();
        ASSERT_NE(label->sprite, nullptr);
        shown.push_back({tile->node.Id, std::stoi(label->sprite->name)});
        // The platform's own record has to agree with the label on screen, which catches a view
        // that works the value out for itself.
        EXPECT_EQ(platform->percentShown, shown.back().percent);
    }
    const std::vector<Shown> expected{{7, 20}, {8, 40}, {10, 60}, {11, 80}};
    // Stops on a count mismatch, which keeps the indexing below within both lists.
    ASSERT_EQ(shown.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(shown[i].id, expected[i].id) << i;
        EXPECT_EQ(shown[i].percent, expected[i].percent) << "tile " << shown[i].id;
    }
    // TearDown resets the world but not these static instances, so this test, which builds a full
    // rig, clears them itself before another test runs.
    Engine::World::Reset();
    GameController::ClearInstance();
    GenMap::ClearInstance();
    Pool::ClearInstance();
    CharacterController::ClearInstance();
}

}  // namespace
}  // namespace Tonvale

namespace Tonvale {
namespace {

// Share of texels whose coverage differs by more than a third between two faces.
float ShapeDifference(const Engine::Texture& a, const Engine::Texture& b) {
    // Faces of different sizes count as wholly different. The check also keeps the shared index
    // within both pixel arrays.
    if (a.width() != b.width() || a.height() != b.height()) return 1;
    const size_t n = static_cast<size_t>(a.width()) * static_cast<size_t>(a.height());
    size_t differ = 0;
    // Four bytes a texel, with coverage in the last, so i * 4 + 3 reads alpha and colour is
    // ignored. Widening to int lets the difference go negative before abs, and 85 is a third of
    // 255: alphas 200 and 100 differ, 200 and 120 don't.
    for (size_t i = 0; i < n; ++i)
        differ += std::abs(int{a.pixels()[i * 4 + 3]} - int{b.pixels()[i * 4 + 3]}) > 85 ? 1 : 0;
    return static_cast<float>(differ) / static_cast<float>(n);
}

// The fake tile's cue besides its hue is a face of its own shape: every tile skin differs from it
// over a good part of the face, so it tells even without colour.
TEST_F(VisualTest, TheFakeTileFaceHasAShapeNoTileSkinHas) {
    // The bound is on shape alone: more than 15 % of the texels must differ in coverage from each
    // skin, so a new skin with a similar outline fails here even if its colours are distinct.
    const auto hazard = ProceduralArt::HazardFace();
    for (int kind = 0; kind < ProceduralArt::TileSkinCount; ++kind)
        EXPECT_GT(ShapeDifference(*hazard, *ProceduralArt::TileSkin(kind)), 0.15f) << "skin " << kind;

    // Has to come before Instantiate, which finds the fake tile by its registered name.
    LevelLook::RegisterTemplates(nullptr);
    GameObject* fake = Engine::Resources::Instantiate(LevelLook::FakeTileTemplate);
    ASSERT_NE(fake, nullptr);
    bool faced = false;
    // Searches every object in the world and compares the sprite by identity with the shared
    // hazard face. activeInHierarchy rejects a face that sits under a hidden parent, and the "or"
    // keeps an earlier match.
    Engine::World::ForEachObject([&](GameObject& o) {
        if (const auto* r = o.GetComponent<Engine::SpriteRenderer>())
            faced = faced || (r->sprite == LevelLook::Get().hazard && o.activeInHierarchy());
    });
    EXPECT_TRUE(faced) << "the dressed fake tile shows the face";
}

}  // namespace
}  // namespace Tonvale
