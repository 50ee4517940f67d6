// The layout cache: a repeated layout is free, the bound evicts the least recently used.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace TextTest
