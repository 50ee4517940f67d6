// Renders the main menu on a headless GPU frame in several interface languages and writes PNGs to
// the build folder (frontend-menu-<language>.png) for people to look at. Skips without GL ES 3.0.
#include <memory>
#include <string>

#include "frontend/FrontendFixture.h"
#include "frontend/FrontendScenes.h"
#include "frontend/ScreenshotWindow.h"
#include "frontend/music/Menu_TabMusic.h"
#include "frontend/popups/Notice.h"
#include "frontend/popups/PopupAskQuit.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Screen.h"
#include "platform/window/Window.h"
#include "player/GameData.h"
#include "player/Localization.h"
#include "player/PlayerStore.h"

namespace FrontendTest {
namespace {

// Drives the menu through a real GPU render, once for each language handed to the suite, and saves
// what the window shows. Each run installs the renderer, sets up a small song list with some
// player state, picks the language and only then loads the scene, so the menu is built from all of
// it. The English run goes on to put the quit popup up and saves a second picture.
class MenuScreenshotTest : public FrontendTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(MenuScreenshotTest, MenuRendersInTheLanguage) {
    // The window is made on the first call and kept, a null result too, so without a context each
    // language skips here before anything is installed.
    if (!SharedWindow()) GTEST_SKIP() << "no GL ES 3.0 context on this machine";
    Engine::Screen::ClearOverrides();
    Engine::RenderSystem::Install(Engine::RenderMode::Gpu);
    MakeServices({{1, "Neon Nights", "Pop,Dance", true},
                  {2, "Starfall", "Rock"},
                  {3, "Pop Galaxy", "Dance"},
                  {4, "Midnight Drive", "Synthwave"},
                  {5, "Crystal Rain", "Pop"},
                  {6, "Solar Echo", "Dance"}});
    Tonvale::GameData& data = *Tonvale::GameData::Instance();
    data.SetSelectedSong(data.songs[0]);
    Tonvale::PlayerStore::SetStars(2, 2);
    Tonvale::PlayerStore::SetStars(3, 3);
    Tonvale::Localization::SetLanguage(GetParam());
    Engine::SceneManager::LoadScene("Main Menu");
    ASSERT_TRUE(RunUntil([] { return Engine::World::FindObjectOfType<Tonvale::Menu_TabMusic>() != nullptr; }, 30));
    driver.StepSeconds(1.5f);
    // Kept without its extension so both file names come from it: English gives
    // frontend-menu-English.png and frontend-menu-English-quit.png.
    const std::string base = std::string(BB_BINARY_DIR) + "/frontend-menu-" + GetParam();
    ASSERT_TRUE(SharedWindow()->SaveScreenshot(base + ".png"));
    // The parameter is a char pointer; wrapping it in a string compares the text and not the
    // address.
    if (std::string(GetParam()) == "English") {
        Engine::GameObject* quit = Engine::Resources::Instantiate("Prefabs/PopupAskToQuit");
        ASSERT_NE(quit, nullptr);
        // The popup becomes a sibling of the "Main Menu" object, not a child of it.
        quit->transform().SetParent(
            &Engine::GameObject::Find("Main Menu")->transform().parent()->gameObject().transform(), false);
        quit->GetComponent<Tonvale::PopupAskQuit>()->Show();
        driver.StepSeconds(0.6f);
        ASSERT_TRUE(SharedWindow()->SaveScreenshot(base + "-quit.png"));
    }
    Engine::RenderSystem::Uninstall();
}

INSTANTIATE_TEST_SUITE_P(Languages, MenuScreenshotTest,
                         ::testing::Values("English", "Persian", "Hindi", "Japanese", "Vietnamese"));

}  // namespace
}  // namespace FrontendTest
