#pragma once
// One engine over the packaged fonts, shared by the tests of a suite (opening fonts is slow).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/text/TextEngine.h"

namespace TextTest {

class TextEngineTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        engine = std::make_unique<Engine::TextEngine>();
        ASSERT_TRUE(engine->Init(BB_ASSETS_DIR "/fonts"));
    }
    static void TearDownTestSuite() { engine.reset(); }

    static Engine::TextOptions Options(int size = 32, float width = 0, float height = 0) {
        Engine::TextOptions options;
        options.fontSize = size;
        options.width = width;
        options.height = height;
        return options;
    }

    // Glyphs left to right.
    static std::vector<Engine::GlyphQuad> ByX(const Engine::TextLayout& layout) {
        std::vector<Engine::GlyphQuad> glyphs(layout.glyphs.begin(), layout.glyphs.end());
        std::sort(glyphs.begin(), glyphs.end(), [](const auto& a, const auto& b) { return a.x0 < b.x0; });
        return glyphs;
    }

    static inline std::unique_ptr<Engine::TextEngine> engine;
};

}  // namespace TextTest
