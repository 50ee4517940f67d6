/*
 * Renders the UI gallery scene in a hidden window and checks that the text of each listed language
 * really reaches the screen. It sets up the asset folders, window, screen size and renderer before
 * loading the scene, because the scene draws through them. After a few frames it reads the pixels
 * back, and for each language it counts glyphs in the label and bright pixels inside the label's
 * rectangle.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/HeadlessDriver.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderSystem.h"
#include "platform/storage/Files.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiGallery.h"
#include "platform/ui/UiSystem.h"
#include "platform/window/Window.h"

namespace UiTest {
namespace {

// These strings are also the object names of the gallery's rows, looked up with GameObject::Find,
// so an entry must match its row's name exactly.
const char* const kLanguages[] = {"English",
                                  "Vietnamese",
                                  "Russian",
                                  "Japanese",
                                  "Spanish",
                                  "German",
                                  "French",
                                  "Italian",
                                  "Korean",
                                  "Chinese_Simplified",
                                  "Chinese_Traditional",
                                  "Indonesian",
                                  "Turkish",
                                  "Portuguese",
                                  "Persian",
                                  "Hindi"};

// Renders the gallery offscreen at half the reference size and looks for lit text pixels in the
// line of every language. The frame is written to <build>/ui_gallery.png for people to look at.
TEST(GalleryScreenshot, EveryLanguageRowShowsText) {
    Engine::Files::SetPackagedFolder(BB_ASSETS_DIR);
    auto window = Engine::Window::Create({.title = "ui-gallery", .width = 540, .height = 960, .headless = true});
    if (!window) GTEST_SKIP() << "no GL ES 3.0 context on this machine";
    Engine::World::Reset();
    Engine::UiSystem::Reset();
    Engine::UiSystem::SetFontsFolder(BB_ASSETS_DIR "/fonts");
    // Layout uses the window's own pixel size, so a ScreenRect can index the pixels read back
    // without scaling.
    Engine::Screen::SetSizeOverride(window->drawableWidth(), window->drawableHeight());
    Engine::RenderSystem::Install(Engine::RenderMode::Gpu);
    Engine::RegisterUiGalleryScene();
    Engine::SceneManager::LoadScene("UI Gallery");

    Engine::HeadlessDriver driver(1.0f / 60.0f);
    driver.Step(3);
    std::vector<uint8_t> pixels;
    int w = 0, h = 0;
    // Fatal on failure, because the loops below index into this buffer.
    ASSERT_TRUE(Engine::Graphics::ReadScreenPixels(pixels, w, h));
    EXPECT_TRUE(window->SaveScreenshot(BB_BINARY_DIR "/ui_gallery.png"));

    for (const char* language : kLanguages) {
        Engine::GameObject* row = Engine::GameObject::Find(language);
        ASSERT_NE(row, nullptr) << language;
        Engine::Transform* line = row->transform().Find("Line");
        ASSERT_NE(line, nullptr) << language;
        EXPECT_GT(line->gameObject().GetComponent<Engine::Text>()->glyphCount(), 5) << language;
        const Engine::Rect r = Engine::RectTransform::Of(line->gameObject())->ScreenRect();
        int lit = 0;
        // Clamping to the frame keeps the index inside the buffer when a line reaches past the
        // screen edge.
        for (int y = std::max(0, static_cast<int>(r.yMin())); y < std::min(h, static_cast<int>(r.yMax())); ++y)
            for (int x = std::max(0, static_cast<int>(r.xMin())); x < std::min(w, static_cast<int>(r.xMax())); ++x) {
                // Four bytes per pixel, row after row: in a 540 wide frame, x = 10 and y = 2 start
                // at byte (1080 + 10) * 4 = 4360.
                const uint8_t* p = &pixels[(static_cast<size_t>(y) * w + x) * 4];
                // The three channels add up to at most 765, so a grey of 170 passes with 510 and
                // one of 160 fails with 480.
                lit += p[0] + p[1] + p[2] > 500;  // near-white text on the dark panel
            }
        EXPECT_GT(lit, 40) << language;
    }
    // The renderer, world, UI and screen size are global to the process, so they are put back for
    // the tests that follow.
    Engine::RenderSystem::Uninstall();
    Engine::World::Reset();
    Engine::UiSystem::Reset();
    Engine::Screen::ClearOverrides();
}

}  // namespace
}  // namespace UiTest
