#pragma once
// Headless GPU fixture: one offscreen window and GL ES 3.0 context for the whole test program
// (Mesa llvmpipe on CI). Tests that need pixels skip cleanly when no context can be made.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/HeadlessDriver.h"
#include "platform/core/Input.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderSystem.h"
#include "platform/storage/Files.h"
#include "platform/window/Window.h"

struct Rgba {
    int r, g, b, a;
};

class RenderTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 64;
    static constexpr int kHeight = 96;

    static Engine::Window* SharedWindow() {
        static std::unique_ptr<Engine::Window> window = [] {
            Engine::Files::SetPackagedFolder(BB_ASSETS_DIR);
            return Engine::Window::Create(
                {.title = "render-tests", .width = kWidth, .height = kHeight, .headless = true});
        }();
        return window.get();
    }

    void SetUp() override {
        Clean();
        if (!SharedWindow()) GTEST_SKIP() << "no GL ES 3.0 context on this machine";
        Engine::RenderSystem::Install(Engine::RenderMode::Gpu);
    }
    void TearDown() override {
        Engine::RenderSystem::Uninstall();
        Clean();
    }
    static void Clean() {
        Engine::World::Reset();
        Engine::Resources::Clear();
        Engine::Time::Reset();
        Engine::Input::Reset();
    }

    // Steps one frame and reads the screen back (bottom row first).
    void Frame() {
        driver.Step();
        int w = 0, h = 0;
        ASSERT_TRUE(Engine::Graphics::ReadScreenPixels(pixels, w, h));
        ASSERT_EQ(w, kWidth);
        ASSERT_EQ(h, kHeight);
    }
    Rgba At(int x, int y) const {
        const uint8_t* p = &pixels[(static_cast<size_t>(y) * kWidth + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }

    Engine::HeadlessDriver driver{1.0f / 60.0f};
    std::vector<uint8_t> pixels;
};
