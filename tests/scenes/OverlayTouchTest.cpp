// The tap-to-start overlay. Under an ad: the tap that closes the ad, press and release, is the
// ad's, so the run keeps waiting for a tap of its own.
#include <algorithm>

#include "level/LevelFixture.h"
#include "level/TapToStart.h"
#include "platform/ads/AdOverlay.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "scenes/InGameHud.h"

namespace {

using namespace Tonvale;

class OverlayTouchTest : public LevelTest {};

TEST_F(OverlayTouchTest, ClosingAnAdDoesNotStartTheRunBelow) {
    Engine::UiSystem::SetFontsFolder(BB_ASSETS_DIR "/fonts");
    Build(LevelTesting::EvenSong(20, 0.5f));
    Engine::AdOverlay& ad = Engine::GameObject::Create("AdOverlay").AddComponent<Engine::AdOverlay>();
    ad.timeLeft = 0;  // closable at once
    driver.Step(2);
    ASSERT_TRUE(rig.tapToStart->gameObject().activeSelf());
    const Engine::Vector2 close{1080 - 150, 1920 - 100};

    driver.TouchDown(close);
    driver.Step(2);
    EXPECT_FALSE(rig.game->isPlaying) << "the press on the ad's close button";
    driver.TouchUp(close);
    driver.Step(3);
    EXPECT_EQ(Engine::GameObject::Find("AdOverlay"), nullptr) << "the release closed the ad";
    EXPECT_FALSE(rig.game->isPlaying) << "the release";

    driver.Tap({540, 500});
    driver.Step(2);
    EXPECT_TRUE(rig.game->isPlaying) << "the run's own tap";
}

// A tap whose press and release reach the game in the same frame (a quick click at a low frame
// rate) still starts the run.
TEST_F(OverlayTouchTest, APressAndReleaseInOneFrameStartsTheRun) {
    Engine::UiSystem::SetFontsFolder(BB_ASSETS_DIR "/fonts");
    Build(LevelTesting::EvenSong(20, 0.5f));
    driver.Step(2);
    ASSERT_TRUE(rig.tapToStart->gameObject().activeSelf());
    driver.TouchDown({540, 500});
    driver.TouchUp({540, 500});
    driver.Step();
    EXPECT_TRUE(rig.game->isPlaying);
}

}  // namespace

namespace {

// The waiting overlay's hand slides left and right across the middle, endlessly.
TEST_F(OverlayTouchTest, TheTapToStartHandSlidesLeftAndRight) {
    Engine::UiSystem::SetFontsFolder(BB_ASSETS_DIR "/fonts");
    Build(LevelTesting::EvenSong(20, 0.5f));
    Tonvale::InGameHud::Build(rig);
    driver.Step();
    Engine::GameObject* hand = Engine::GameObject::Find("Hand");
    ASSERT_NE(hand, nullptr);
    const Engine::RectTransform& rect = *Engine::RectTransform::Of(*hand);
    float lowest = 1e9f, highest = -1e9f;
    for (int frame = 0; frame < 240; ++frame) {
        driver.Step();
        lowest = std::min(lowest, rect.anchoredPosition().x);
        highest = std::max(highest, rect.anchoredPosition().x);
    }
    EXPECT_LT(lowest, -150.0f);
    EXPECT_GT(highest, 150.0f);
    EXPECT_GE(lowest, -180.5f);
    EXPECT_LE(highest, 180.5f);
}

}  // namespace
