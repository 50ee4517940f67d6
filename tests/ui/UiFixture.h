/*
 * Base fixture for the UI tests: it clears the engine's static state around each test, then offers
 * helpers that build a canvas and hang elements under it. A test can call MakeCanvas first and
 * pass the result as parent to Element or Box, whose returned components can be parents in turn.
 */
#pragma once
// Each test starts with an empty world, a 1080×1920 screen and no canvases; helpers build elements.
#include <gtest/gtest.h>

#include <string>

#include "common/EngineReset.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeadlessDriver.h"
#include "platform/core/Input.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/UiSystem.h"

namespace UiTest {

class UiTest : public ::testing::Test {
protected:
    // Clean also runs before the test, so state left by tests outside this fixture does not leak
    // in. The size override has to follow it, because Clean ends with ClearOverrides.
    void SetUp() override {
        Clean();
        Engine::Screen::SetSizeOverride(1080, 1920);
        Engine::UiSystem::SetFontsFolder(BB_ASSETS_DIR "/fonts");
    }
    void TearDown() override { Clean(); }
    static void Clean() {
        TestCommon::ResetCoreEngine();
        Engine::UiSystem::Reset();
        Engine::TextInput::Reset();
        Engine::Screen::ClearOverrides();
    }

    static Engine::Canvas& MakeCanvas(const std::string& name = "Canvas", int sortOrder = 0) {
        Engine::GameObject& go = Engine::GameObject::Create(name);
        auto& canvas = go.AddComponent<Engine::Canvas>();
        canvas.sortOrder = sortOrder;
        return canvas;
    }

    // An element with a point anchor: size in canvas units, offset from the anchor.
    static Engine::RectTransform& Element(const std::string& name, Engine::Component& parent, Engine::Vector2 at,
                                          Engine::Vector2 size, Engine::Vector2 offset = {}) {
        Engine::GameObject& go = Engine::GameObject::Create(name, &parent.transform());
        auto& rt = go.AddComponent<Engine::RectTransform>();
        rt.Place(at, size, offset);
        return rt;
    }

    static Engine::Image& Box(const std::string& name, Engine::Component& parent, Engine::Vector2 at,
                              Engine::Vector2 size, Engine::Vector2 offset = {}) {
        auto& rt = Element(name, parent, at, size, offset);
        return rt.gameObject().AddComponent<Engine::Image>();
    }

    // A member, so googletest constructs it before SetUp and destroys it after TearDown: it
    // outlives both calls to Clean.
    Engine::HeadlessDriver driver{1.0f / 60.0f};
};

}  // namespace UiTest
