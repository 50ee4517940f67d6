// The splash's first scene, and a change of scene through the loading overlay.
#include <string>

#include "frontend/FrontendFixture.h"
#include "frontend/splash/LoadingScreen.h"
#include "frontend/splash/SplashController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "player/GameData.h"
#include "player/PlayerStore.h"

namespace FrontendTest {
namespace {

using Tonvale::LoadingScreen;

TEST_F(FrontendTest, SplashGoesIntoPlayOnTheFirstLaunchAndToTheMenuAfterwards) {
    struct Launch {
        const char* target;
    };
    for (const Launch launch : {Launch{"Ingame"}, Launch{"Main Menu"}}) {
        Tonvale::GameData::catalogueReady = true;
        Engine::LogCapture log;
        Engine::SceneManager::Register("Splash Only", [](Engine::Scene&) {
            Engine::GameObject::Create("Splash").AddComponent<Tonvale::SplashController>();
        });
        Engine::SceneManager::LoadScene("Splash Only");
        driver.Step(2);
        EXPECT_EQ(LoadingScreen::toScene, launch.target);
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
    bool fullTooEarly = false;
    ASSERT_TRUE(RunUntil(
        [&] {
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

TEST_F(FrontendTest, ReplayLoadsTheOverlayAloneAndUnloadsNothingAfterTheFade) {
    Engine::SceneManager::LoadScene("InGame");
    LoadingScreen::LoadScene("InGame", "InGame");
    EXPECT_TRUE(LoadingScreen::sameScene);
    driver.Step(2);
    EXPECT_EQ(Engine::SceneManager::sceneCount(), 1);
    EXPECT_NE(Engine::SceneManager::GetSceneByName("LoadingScreen"), nullptr);
    ASSERT_TRUE(RunUntil([&] { return inGameBuilt_ == 2 && !LoadingScreen::Existing(); }, 600));
    EXPECT_EQ(Engine::SceneManager::sceneCount(), 1);
}

}  // namespace
}  // namespace FrontendTest
