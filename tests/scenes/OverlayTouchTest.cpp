// A run waiting for its tap under an ad: the tap that closes the ad, press and release, is the
// ad's, so the run keeps waiting for a tap of its own.
#include "level/LevelFixture.h"
#include "level/TapToStart.h"
#include "platform/ads/AdOverlay.h"
#include "platform/ui/UiSystem.h"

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

}  // namespace
