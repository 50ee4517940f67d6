// Atlas pages: shelf packing, overflow into a new page, dirty state for the renderer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text/GlyphAtlas.h"
#include "platform/text/TextEngine.h"

namespace TextTest {
namespace {

// Two 30-pixel glyphs take 60 of the 64 pixels in each direction, so four fill the page as a 2 by
// 2 grid. The 4 pixels left over cannot hold a fifth.
TEST(GlyphAtlas, FullPageOpensASecondPage) {
    Engine::GlyphAtlas atlas(64);
    const std::vector<std::uint8_t> bitmap(30 * 30, 200);
    for (std::uint64_t key = 0; key < 4; ++key) {
        EXPECT_EQ(atlas.Add(key, bitmap.data(), 30, 30, 30, 0, 30).page, 0);
    }
    EXPECT_EQ(atlas.PageCount(), 1);
    const Engine::AtlasGlyph& fifth = atlas.Add(4, bitmap.data(), 30, 30, 30, 0, 30);
    EXPECT_EQ(fifth.page, 1);
    EXPECT_EQ(atlas.PageCount(), 2);
    EXPECT_EQ(atlas.Find(4), &fifth);
    // Pixels are one byte each, stored row by row, so the row is multiplied by the page width of
    // 64.
    EXPECT_EQ(atlas.Page(1).pixels[static_cast<size_t>(fifth.y) * 64 + fifth.x], 200);
}

// Past the glyphs it was sized for, the table grows and every glyph handed out stays where it was.
TEST(GlyphAtlas, TableGrowsPastItsCapacityAndKeepsEveryGlyph) {
    Engine::GlyphAtlas atlas(256, 1, 8);
    const std::vector<std::uint8_t> bitmap(4 * 4, 90);
    std::vector<const Engine::AtlasGlyph*> handed;
    for (std::uint64_t key = 0; key < 100; ++key)
        handed.push_back(&atlas.Add(key * 0x100000001ull, bitmap.data(), 4, 4, 4, static_cast<int>(key), 4));
    EXPECT_EQ(atlas.GlyphCount(), 100);
    for (std::uint64_t key = 0; key < 100; ++key) {
        const Engine::AtlasGlyph* found = atlas.Find(key * 0x100000001ull);
        // Compares addresses taken while the table was still growing, so a glyph that moved would
        // fail here. The assert also stops the test before a null result is dereferenced.
        ASSERT_EQ(found, handed[key]);
        EXPECT_EQ(found->bearingX, static_cast<int>(key));
    }
    // 7 equals only the low half of the stored key 0x700000007, so a match must compare all 64
    // bits.
    EXPECT_EQ(atlas.Find(7), nullptr);
    // Adding a known key again hands back the stored glyph and packs nothing new.
    EXPECT_EQ(&atlas.Add(0, bitmap.data(), 4, 4, 4, 0, 4), handed[0]);
    EXPECT_EQ(atlas.GlyphCount(), 100);
}

TEST(GlyphAtlas, PageReportsWhatChangedSinceTheLastUpload) {
    Engine::GlyphAtlas atlas(64);
    const std::vector<std::uint8_t> bitmap(8 * 4, 255);
    atlas.Add(1, bitmap.data(), 8, 4, 8, 0, 4);
    Engine::AtlasPage& page = atlas.Page(0);
    // Without this reset the first glyph's area would still count as changed, and the rectangle
    // checked below could not match the second glyph alone.
    page.ClearDirty();
    const std::uint32_t version = page.version;
    const Engine::AtlasGlyph& glyph = atlas.Add(2, bitmap.data(), 8, 4, 8, 0, 4);
    EXPECT_TRUE(page.dirty);
    EXPECT_GT(page.version, version);
    EXPECT_EQ(page.dirtyRect.x0, glyph.x);
    EXPECT_EQ(page.dirtyRect.y0, glyph.y);
    // The far edges are exclusive: a glyph 8 wide at x = 10 ends at 18.
    EXPECT_EQ(page.dirtyRect.x1, glyph.x + 8);
    EXPECT_EQ(page.dirtyRect.y1, glyph.y + 4);
}

TEST(GlyphAtlas, EngineSpillsGlyphsIntoANewPageOnDemand) {
    Engine::TextEngine engine;
    ASSERT_TRUE(engine.Init(BB_ASSETS_DIR "/fonts", {.atlasPageSize = 128}));
    Engine::TextOptions options;
    options.fontSize = 40;
    const Engine::TextLayout& layout = engine.Layout("ABCDEFGHIJKLMNOPQRSTUVWXYZ", options);
    // An assert, because the checks at the end access page 1 directly.
    ASSERT_GE(engine.PageCount(), 2);
    bool usesSecondPage = false;
    for (const Engine::GlyphQuad& quad : layout.glyphs) {
        usesSecondPage = usesSecondPage || quad.page == 1;
        // The quad's UV rect holds the glyph's coverage.
        const Engine::AtlasPage& page = engine.Page(quad.page);
        int coverage = 0;
        // UVs are fractions of the 128-pixel page, so 0.25 becomes pixel 32. An empty rectangle
        // would leave the sum at 0 and fail too.
        for (int y = static_cast<int>(quad.v0 * 128); y < static_cast<int>(quad.v1 * 128); ++y) {
            for (int x = static_cast<int>(quad.u0 * 128); x < static_cast<int>(quad.u1 * 128); ++x) {
                coverage += page.pixels[static_cast<size_t>(y) * 128 + x];
            }
        }
        EXPECT_GT(coverage, 0);
    }
    EXPECT_TRUE(usesSecondPage);
    EXPECT_TRUE(engine.Page(1).dirty);
    engine.ClearPageDirty(1);
    EXPECT_FALSE(engine.Page(1).dirty);
}

}  // namespace
}  // namespace TextTest
