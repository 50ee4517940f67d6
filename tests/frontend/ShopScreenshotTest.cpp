// Renders the ball shop and the shop tab's two pages on a headless GPU frame in several interface
// languages and writes PNGs to the build folder (shop-<screen>-<language>.png) for people to look
// at; the live previews are checked to show each ball's own colour. Skips without GL ES 3.0.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "frontend/FrontendFixture.h"
#include "frontend/menu/MainMenu.h"
#include "frontend/shop/BallPreviewPool.h"
#include "frontend/shop/BallShopController.h"
#include "frontend/shop/Menu_TabShop.h"
#include "level/visual/LevelLook.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTexture.h"
#include "platform/ui/Screen.h"
#include "platform/window/Window.h"
#include "player/BallData.h"
#include "player/GameResources.h"
#include "player/Localization.h"
#include "player/PlayerStore.h"

namespace FrontendTest {
namespace {

// Renders the shop screens once per language into a single headless window, which is created on
// first use and kept for the later runs. If creation fails, the null result is kept too and each
// run skips. A run installs the GPU renderer, sets the player's data and language, and only then
// loads the scenes, waiting for each one's controller before saving a picture. Preview textures
// are also read back and compared with the catalogue's colours.
Engine::Window* SharedWindow() {
    static std::unique_ptr<Engine::Window> window = Engine::Window::Create(
        {.title = "shop-screens", .width = 540, .height = 960, .headless = true});
    return window.get();
}

class ShopScreenshotTest : public FrontendTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        FrontendTest::SetUp();
        // The hook is static and looks up GameResources when it is called, so it registers models
        // for the catalogue in place at that time, not the one present during SetUp.
        Tonvale::BallPreviewPool::prepareModels = [] {
            Tonvale::LevelLook::RegisterTemplates(Tonvale::GameResources::Instance()->ballData.get());
        };
    }
    void TearDown() override {
        // Emptied again because a static hook would otherwise stay set for other tests in the same
        // program.
        Tonvale::BallPreviewPool::prepareModels = {};
        FrontendTest::TearDown();
    }
    // The language is part of the name, as in shop-balls-Hindi.png, so the runs do not overwrite
    // each other's pictures.
    std::string Path(const char* screen) const {
        return std::string(BB_BINARY_DIR) + "/shop-" + screen + "-" + GetParam() + ".png";
    }
};

// The middle pixel of a preview: the ball drawn in its own colour over a clear background.
void ExpectBallColour(const Engine::RenderTexture* texture, Engine::Color base, int ball) {
    // A failed assertion leaves this helper but not the calling test, so the remaining balls are
    // still checked.
    ASSERT_NE(texture, nullptr) << ball;
    std::vector<uint8_t> pixels;
    ASSERT_TRUE(Engine::Graphics::ReadPixels(*texture, pixels));
    const int w = texture->width(), h = texture->height();
    // Offsets into rows of four-byte pixels, with alpha at +3. In a 64 by 64 texture the middle
    // would be (32 x 64 + 32) x 4 = 8320.
    const size_t corner = 0, middle = static_cast<size_t>((h / 2) * w + w / 2) * 4;
    EXPECT_EQ(pixels[corner + 3], 0) << "ball " << ball << ": the background is clear";
    EXPECT_GT(pixels[middle + 3], 200) << "ball " << ball;
    // Lit and patterned, so only roughly: the channel that leads in the colour leads in the pixel.
    const float rgb[3] = {base.r, base.g, base.b};
    // Index of the strongest channel; on a tie the earlier one stays.
    int lead = 0;
    for (int c = 1; c < 3; ++c)
        if (rgb[c] > rgb[lead]) lead = c;
    for (int c = 0; c < 3; ++c) {
        // Channels close to the leader are passed over, since light and pattern could swap them.
        // For a colour of 0.9, 0.5, 0.7, green is compared (0.4 behind) but blue is not (0.2
        // behind). A grey ball has its alpha checked and nothing more.
        if (rgb[lead] - rgb[c] > 0.3f) {
            EXPECT_GT(pixels[middle + lead], pixels[middle + c]) << "ball " << ball << " channel " << c;
        }
    }
}

TEST_P(ShopScreenshotTest, ShopScreensRenderInTheLanguage) {
    if (!SharedWindow()) GTEST_SKIP() << "no GL ES 3.0 context on this machine";
    Engine::Screen::ClearOverrides();
    Engine::RenderSystem::Install(Engine::RenderMode::Gpu);
    MakeServices({{1, "Neon Nights", "Pop"}});
    Tonvale::GameResources& resources = *Tonvale::GameResources::Instance();
    resources.GEM_ADS_VALUE = 20, resources.GEM_ADS_MAX = 3, resources.videoGemsToday = 0;
    resources.GEM_CONVERT_1 = 10, resources.COIN_CONVERT_1 = 500;
    resources.GEM_CONVERT_2 = 20, resources.COIN_CONVERT_2 = 1200;
    resources.GEM_CONVERT_3 = 50, resources.COIN_CONVERT_3 = 3500;
    Tonvale::PlayerStore::SetCoins(1250);
    Tonvale::PlayerStore::SetGems(85);
    // Ball 4 belongs to the first nine, so its in-use mark appears in the picture.
    Tonvale::PlayerStore::SetLastPlayedBall(4);
    Tonvale::Localization::SetLanguage(GetParam());

    Engine::SceneManager::LoadScene("ShopBall");
    ASSERT_TRUE(RunUntil([] { return Engine::World::FindObjectOfType<Tonvale::BallShopController>() != nullptr; }, 30));
    driver.StepSeconds(1.0f);
    ASSERT_TRUE(SharedWindow()->SaveScreenshot(Path("balls")));
    Tonvale::BallShopController& shop = *Engine::World::FindObjectOfType<Tonvale::BallShopController>();
    ASSERT_TRUE(shop.previews);
    const auto& balls = resources.ballData->balls;
    // These balls are on the page in view, so each should hold a texture by now.
    for (int i : {0, 1, 5, 8})
        ExpectBallColour(shop.previews->TextureOf(i), balls[static_cast<size_t>(i)].look.baseColor, i);
    EXPECT_EQ(shop.previews->TextureOf(12), nullptr);  // page two is off screen

    // The request is static and survives the scene change: the shop tab picks it up when it is
    // opened below and starts on the currencies.
    Tonvale::Menu_TabShop::requestedPage = 1;
    Engine::SceneManager::LoadScene("Main Menu");
    ASSERT_TRUE(RunUntil([] { return Engine::World::FindObjectOfType<Tonvale::MainMenu>() != nullptr; }, 30));
    driver.Step(2);
    Engine::World::FindObjectOfType<Tonvale::MainMenu>()->SwitchTab(Tonvale::MenuTab::SHOP, false);
    driver.StepSeconds(1.0f);
    ASSERT_TRUE(SharedWindow()->SaveScreenshot(Path("currencies")));
    Engine::World::FindObjectOfType<Tonvale::Menu_TabShop>()->ShowPage(0);
    driver.StepSeconds(1.0f);
    ASSERT_TRUE(SharedWindow()->SaveScreenshot(Path("tab-balls")));
    Engine::RenderSystem::Uninstall();
}

// Each value serves both as the language to set and as the ending of the file names.
INSTANTIATE_TEST_SUITE_P(Languages, ShopScreenshotTest, ::testing::Values("English", "Persian", "Hindi", "Japanese"));

}  // namespace
}  // namespace FrontendTest
