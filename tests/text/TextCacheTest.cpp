// The layout cache: a repeated layout is free, the bound evicts the least recently used.
#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "platform/core/AllocationCount.h"
#include "text/TextEngineFixture.h"

namespace TextTest {
namespace {

class CacheTest : public TextEngineTest {};

TEST_F(CacheTest, RepeatedLayoutReturnsTheSameLayoutWithoutAllocating) {
    Engine::TextOptions options = Options(28, 300);
    options.language = "fa";
    const std::string text = "سلام دنیا 123 Hello";
    const Engine::TextLayout& first = engine->Layout(text, options);
    const std::uint64_t misses = engine->CacheMisses();

    options.color = 0xFF0000FFu;  // colour is the renderer's: no new layout
    const int64_t before = Engine::HeapAllocations();
    const Engine::TextLayout& again = engine->Layout(text, options);
    const Engine::TextLayout& third = engine->Layout(text, options);
    const int64_t after = Engine::HeapAllocations();

    EXPECT_EQ(&first, &again);
    EXPECT_EQ(&first, &third);
    EXPECT_EQ(after, before);
    EXPECT_EQ(engine->CacheMisses(), misses);
}

TEST_F(CacheTest, OptionsThatChangeLayoutAreSeparateEntries) {
    Engine::TextOptions options = Options(28);
    const Engine::TextLayout& small = engine->Layout("Play", options);
    options.fontSize = 56;
    const Engine::TextLayout& large = engine->Layout("Play", options);
    EXPECT_NE(&small, &large);
    EXPECT_GT(large.width, small.width);
}

TEST(TextCacheBound, LeastRecentlyUsedLayoutIsEvicted) {
    Engine::TextEngine engine;
    ASSERT_TRUE(engine.Init(BB_ASSETS_DIR "/fonts", {.atlasPageSize = 1024, .cacheCapacity = 2}));
    const Engine::TextOptions options;
    engine.Layout("A", options);
    engine.Layout("B", options);
    engine.Layout("A", options);  // A is now the most recent
    engine.Layout("C", options);  // evicts B
    EXPECT_EQ(engine.CacheSize(), 2u);
    EXPECT_EQ(engine.CacheMisses(), 3u);
    engine.Layout("A", options);
    EXPECT_EQ(engine.CacheMisses(), 3u);
    engine.Layout("B", options);
    EXPECT_EQ(engine.CacheMisses(), 4u);
}

// New layouts and new glyphs (a label at a new pixel size, as a resize makes) draw on the storage
// the engine took at start; with that storage used up they still come out the same, from the heap.
TEST_F(CacheTest, NewLayoutsDrawOnTheStorageTakenAtStart) {
    Engine::TextEngine reserved;
    Engine::TextEngine starved;
    ASSERT_TRUE(reserved.Init(BB_ASSETS_DIR "/fonts"));
    ASSERT_TRUE(starved.Init(
        BB_ASSETS_DIR "/fonts",
        {.atlasPageSize = 256, .atlasReservedPages = 0, .atlasGlyphCapacity = 8, .cacheArenaBytes = 4096}));
    const std::string texts[] = {"Play", "Settings", "Legal notice", "Continue?", "سلام دنیا", "Score 12345"};
    const int sizes[] = {18, 24, 33, 41, 56, 72};

    // A resize scales a label's box with its text. The labels were shown once before, as a resize
    // finds them: the shaper's own buffers have grown.
    auto scaled = [](int size) { return Options(size, static_cast<float>(size) * 9); };
    for (const std::string& text : texts) reserved.Layout(text, scaled(28));
    const int64_t before = Engine::HeapAllocations();
    for (const int size : sizes) {
        for (const std::string& text : texts) reserved.Layout(text, scaled(size));
    }
    EXPECT_EQ(Engine::HeapAllocations(), before);
    EXPECT_EQ(reserved.CacheSize(), (std::size(sizes) + 1) * std::size(texts));

    for (const int size : sizes) {
        for (const std::string& text : texts) {
            SCOPED_TRACE(text + " at " + std::to_string(size));
            const Engine::TextOptions options = scaled(size);
            const Engine::TextLayout& a = reserved.Layout(text, options);
            const Engine::TextLayout& b = starved.Layout(text, options);
            ASSERT_EQ(a.glyphs.size(), b.glyphs.size());
            EXPECT_FLOAT_EQ(a.width, b.width);
            for (size_t i = 0; i < a.glyphs.size(); ++i) EXPECT_EQ(a.glyphs[i].glyphIndex, b.glyphs[i].glyphIndex);
        }
    }
    EXPECT_GT(starved.PageCount(), 1);  // the small pages filled and more were opened
}

}  // namespace
}  // namespace TextTest
