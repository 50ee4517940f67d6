// The splash's first scene, and a change of scene through the loading overlay.
#include <string>

#include "frontend/FrontendFixture.h"
#include "frontend/popups/Popup.h"
#include "frontend/popups/PopupManager.h"
#include "frontend/splash/LoadingScreen.h"
#include "frontend/splash/SplashController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/GameData.h"
#include "player/PlayerStore.h"

namespace FrontendTest {
namespace {

using Tonvale::LoadingScreen;

// Runs changes of scene and checks which scenes are loaded along the way. LoadingScreen::LoadScene
// takes the names of the scene to leave and the one to reach, brings up the overlay as a scene of
// its own and has the target loaded behind it. The overlay goes once the target is built;
// inGameBuilt_ counts those builds, which tells a finished load from one still running. Popups
// opened in between have to wait for the overlay to go.
TEST_F(FrontendTest, SplashGoesIntoPlayOnTheFirstLaunchAndToTheMenuAfterwards) {
    struct Launch {
        const char* target;
    };
    // Nothing is reset between the rounds: the first one clears the first-play flag in the store,
    // and that sends the second one to the menu.
    for (const Launch launch : {Launch{"Ingame"}, Launch{"Main Menu"}}) {
        Tonvale::GameData::catalogueReady = true;
        Engine::LogCapture log;
        Engine::SceneManager::Register("Splash Only", [](Engine::Scene&) {
            Engine::GameObject::Create("Splash").AddComponent<Tonvale::SplashController>();
        });
        Engine::SceneManager::LoadScene("Splash Only");
        driver.Step(2);
        EXPECT_EQ(LoadingScreen::toScene, launch.target);
        // The splash gives this name as the scene to leave even though it runs in "Splash Only"
        // here.
        EXPECT_EQ(LoadingScreen::fromScene, "SplashScreen");
        EXPECT_FALSE(Tonvale::PlayerStore::IS_1st_PLAYGAME());
        EXPECT_TRUE(log.ContainsSubstring("first load: "));
    }
}

TEST_F(FrontendTest, OverlayCoversTheChangeNeverShowsFullBeforeTheLoadAndTheTargetDismissesIt) {
    Engine::SceneManager::LoadScene("From");
    LoadingScreen::LoadScene("From", "InGame");
    driver.Step(2);
    ASSERT_NE(Engine::SceneManager::GetSceneByName("LoadingScreen"), nullptr);
    EXPECT_NE(Engine::SceneManager::GetSceneByName("From"), nullptr);  // the overlay goes over it
    LoadingScreen* overlay = LoadingScreen::Existing();
    ASSERT_NE(overlay, nullptr);
    Engine::Text* label = overlay->progressLabel.Get();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "0%");
    // Raised inside the polling below, because a label that reads 100% too early might do so for a
    // few frames only and be missed by a check at the end.
    bool fullTooEarly = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            // The overlay is looked up anew each time, since it is destroyed during this wait and
            // the pointer from above would then dangle.
            if (LoadingScreen* o = LoadingScreen::Existing();
                o && inGameBuilt_ == 0 && o->progressLabel->text() == "100%")
                fullTooEarly = true;
            return inGameBuilt_ == 1 && Engine::SceneManager::GetSceneByName("LoadingScreen") == nullptr;
        },
        600));
    EXPECT_FALSE(fullTooEarly);
    EXPECT_EQ(Engine::SceneManager::GetSceneByName("From"), nullptr);
    ASSERT_NE(Engine::SceneManager::GetActiveScene(), nullptr);
    EXPECT_EQ(Engine::SceneManager::GetActiveScene()->name(), "InGame");
    EXPECT_EQ(Engine::SceneManager::sceneCount(), 1);
}

// One overlay at a time: from the splash the loading overlay is opaque from its first frame and
// the splash is gone at once, so their wordmarks and rings never show together.
TEST_F(FrontendTest, FromTheSplashTheOverlayTakesOverAtOnce) {
    Engine::SceneManager::LoadScene("SplashScreen");
    ASSERT_TRUE(RunUntil([] { return LoadingScreen::Existing() != nullptr; }, 120));
    LoadingScreen* overlay = LoadingScreen::Existing();
    driver.Step();
    ASSERT_TRUE(overlay->canvasGroup.IsValid());
    // Full opacity after a single frame leaves no room for a fade-in.
    EXPECT_FLOAT_EQ(overlay->canvasGroup->alpha(), 1.0f);
    driver.Step(2);
    EXPECT_EQ(Engine::SceneManager::GetSceneByName("SplashScreen"), nullptr);
}

// A popup queued while the overlay is up comes up only once the overlay is gone.
TEST_F(FrontendTest, AQueuedPopupWaitsForTheOverlayToGo) {
    Engine::GameObject& keeper = Engine::GameObject::Create("Popup Manager");
    // Manager and popup must outlive the change of scene; otherwise they would go with the scene
    // they were created in.
    Engine::GameObject::DontDestroyOnLoad(keeper);
    keeper.AddComponent<Tonvale::PopupManager>();
    Engine::GameObject& root = Engine::GameObject::Create("Gift");
    Engine::GameObject::DontDestroyOnLoad(root);
    Engine::RectTransform::Ensure(root);
    Engine::World::BeginConstruction();
    Tonvale::Popup& popup = root.AddComponent<Tonvale::Popup>();
    popup.useScale = false;
    Engine::World::EndConstruction();
    Engine::SceneManager::LoadScene("From");
    LoadingScreen::LoadScene("From", "InGame");
    driver.Step(2);
    // Without this the next check would prove little, as the popup is held back only while the
    // overlay covers the screen.
    ASSERT_TRUE(LoadingScreen::IsCovering());
    popup.Open();
    EXPECT_FALSE(popup.isOpen) << "not under the overlay";
    ASSERT_TRUE(RunUntil([] { return Engine::SceneManager::GetSceneByName("LoadingScreen") == nullptr; }, 600));
    // The manager gets one frame after the overlay's scene is gone to bring the waiting popup up.
    driver.Step();
    EXPECT_FALSE(LoadingScreen::IsCovering());
    EXPECT_TRUE(popup.isOpen);
}

TEST_F(FrontendTest, ReplayLoadsTheOverlayAloneAndUnloadsNothingAfterTheFade) {
    Engine::SceneManager::LoadScene("InGame");
    LoadingScreen::LoadScene("InGame", "InGame");
    EXPECT_TRUE(LoadingScreen::sameScene);
    driver.Step(2);
    // One scene means the overlay has replaced the old "InGame" and does not lie over it, unlike a
    // change between two different scenes.
    EXPECT_EQ(Engine::SceneManager::sceneCount(), 1);
    EXPECT_NE(Engine::SceneManager::GetSceneByName("LoadingScreen"), nullptr);
    // The direct load at the top was the first build, so the replay is done at the second.
    ASSERT_TRUE(RunUntil([&] { return inGameBuilt_ == 2 && !LoadingScreen::Existing(); }, 600));
    EXPECT_EQ(Engine::SceneManager::sceneCount(), 1);
}

}  // namespace
}  // namespace FrontendTest
