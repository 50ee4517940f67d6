// Renders every page of the profile and settings tabs on a headless GPU frame in four interface
// languages and writes PNGs to the build folder (frontend-tab-<page>-<language>.png) for people to
// look at. Skips without GL ES 3.0.
#include <memory>
#include <string>

#include "frontend/FrontendFixture.h"
#include "frontend/ScreenshotWindow.h"
#include "frontend/menu/MainMenu.h"
#include "frontend/menu/MenuTabPrefabs.h"
#include "frontend/music/Menu_TabMusic.h"
#include "frontend/profile/Menu_TabProfile.h"
#include "frontend/settings/Menu_TabSetting.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Screen.h"
#include "platform/window/Window.h"
#include "player/Localization.h"

namespace FrontendTest {
namespace {

// The parameter is the language name, passed to SetLanguage as it stands and reused in each PNG's
// file name.
class TabScreenshotTest : public FrontendTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(TabScreenshotTest, EveryPageRendersInTheLanguage) {
    // The skip comes before the GPU renderer is installed, so a machine without a context leaves
    // nothing to uninstall.
    if (!SharedWindow()) GTEST_SKIP() << "no GL ES 3.0 context on this machine";
    Engine::Screen::ClearOverrides();
    Engine::RenderSystem::Install(Engine::RenderMode::Gpu);
    Tonvale::RegisterMenuTabPrefabs();
    MakeServices({{1, "Neon Nights", "Pop"}});
    Tonvale::Localization::SetLanguage(GetParam());
    Engine::SceneManager::LoadScene("Main Menu");
    // The menu is looked up only once the music tab exists, since both come from the loaded scene
    // and need some frames to appear.
    ASSERT_TRUE(RunUntil([] { return Engine::World::FindObjectOfType<Tonvale::Menu_TabMusic>() != nullptr; }, 30));
    auto* menu = Engine::World::FindObjectOfType<Tonvale::MainMenu>();
    ASSERT_NE(menu, nullptr);
    const std::string suffix = std::string("-") + GetParam() + ".png";
    // Steps 0.8 s before saving, so the picture shows the page after its opening frames. A failed
    // save is an EXPECT, so the remaining pages are still written. For page "profile" in Persian
    // the file is frontend-tab-profile-Persian.png.
    auto shoot = [&](const std::string& page) {
        driver.StepSeconds(0.8f);
        EXPECT_TRUE(SharedWindow()->SaveScreenshot(std::string(BB_BINARY_DIR) + "/frontend-tab-" + page + suffix));
    };

    menu->SwitchTab(Tonvale::MenuTab::PROFILE, false);
    auto* profile = Engine::World::FindObjectOfType<Tonvale::Menu_TabProfile>();
    ASSERT_NE(profile, nullptr);
    shoot("profile");
    // Indexed by page number. Entry 0 stays empty because page 0 was already shot as "profile" and
    // the loop starts at 1. A new page needs a name here, or the loop reads past the end of the
    // array.
    const char* profilePages[] = {"", "profile-daily", "profile-card"};
    for (int page = 1; page < Tonvale::Menu_TabProfile::kPageCount; ++page) {
        profile->ShowPage(page);
        shoot(profilePages[page]);
    }
    profile->ShowPage(0);
    menu->SwitchTab(Tonvale::MenuTab::SETTING, false);
    auto* setting = Engine::World::FindObjectOfType<Tonvale::Menu_TabSetting>();
    ASSERT_NE(setting, nullptr);
    shoot("setting");
    // Same scheme as profilePages: entry 0 is unused, and the four names stand for pages 1 to 4.
    const char* settingPages[] = {"", "setting-language", "setting-help", "setting-notice", "setting-timing"};
    for (int page = 1; page < Tonvale::Menu_TabSetting::kPageCount; ++page) {
        setting->ShowPage(page);
        shoot(settingPages[page]);
        // Each settings page is opened from page 0, with half a second of frames between, where
        // the profile loop goes straight from one page to the next.
        setting->ShowPage(0);
        driver.StepSeconds(0.5f);
    }
    Engine::RenderSystem::Uninstall();
}

INSTANTIATE_TEST_SUITE_P(Languages, TabScreenshotTest, ::testing::Values("English", "Persian", "Hindi", "Japanese"));

}  // namespace
}  // namespace FrontendTest
