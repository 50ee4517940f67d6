// Shaping per script: joins, conjuncts, stacked marks, CJK faces, bidi order, icons.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/core/Log.h"
#include "text/TextEngineFixture.h"

namespace TextTest {
namespace {

using Engine::FontId;
using Engine::GlyphQuad;
using Engine::TextLayout;

// A cluster is the byte offset in the UTF-8 text that a glyph came from. Several glyphs can share
// one, and then the first in layout order is returned; a character merged into a neighbour's
// cluster has none of its own, which gives null. The pointer leads into the layout's own glyphs
// and is good only as long as they are.
const GlyphQuad* AtCluster(const TextLayout& layout, int cluster) {
    for (const GlyphQuad& quad : layout.glyphs) {
        if (quad.cluster == cluster) return &quad;
    }
    return nullptr;
}

class ShapingTest : public TextEngineTest {};

TEST_F(ShapingTest, PersianLettersJoinAndRunRightToLeftWithDigitsLeftToRight) {
    const std::string text =
        "سلام دنیا 123";  // each Arabic letter is 2 bytes: س 0, ل 2, ا 4, م 6, space 8, د 9 ... 1 at 18
    const TextLayout& layout = engine->Layout(text, Options());
    ASSERT_EQ(layout.lineCount, 1);
    EXPECT_TRUE(layout.lines[0].rightToLeft);

    // Joined forms: seen and noon open their words, yeh sits between two letters; each differs from
    // the letter alone. (Meem follows alef, which never joins forward, so it stays isolated.)
    const GlyphQuad* seen = AtCluster(layout, 0);
    const GlyphQuad* meem = AtCluster(layout, 6);
    const GlyphQuad* noon = AtCluster(layout, 11);
    const GlyphQuad* yeh = AtCluster(layout, 13);
    // Stops the test before a null pointer is read: an ASSERT returns from the test body, an
    // EXPECT would go on.
    ASSERT_TRUE(seen && meem && noon && yeh);
    EXPECT_EQ(seen->font, FontId::Arabic);
    // A letter laid out by itself takes its isolated form, so a different glyph index in the word
    // shows that joining took place. The pointers into the first layout are used across these
    // extra calls, so its entry has to stay cached.
    EXPECT_NE(seen->glyphIndex, engine->Layout("س", Options()).glyphs.at(0).glyphIndex);
    EXPECT_NE(noon->glyphIndex, engine->Layout("ن", Options()).glyphs.at(0).glyphIndex);
    EXPECT_NE(yeh->glyphIndex, engine->Layout("ی", Options()).glyphs.at(0).glyphIndex);
    EXPECT_EQ(meem->glyphIndex, engine->Layout("م", Options()).glyphs.at(0).glyphIndex);

    // Visual order: digits at the left reading 1 2 3, then the second word, then the first at the right.
    const GlyphQuad* one = AtCluster(layout, 18);
    const GlyphQuad* two = AtCluster(layout, 19);
    const GlyphQuad* three = AtCluster(layout, 20);
    const GlyphQuad* dal = AtCluster(layout, 9);
    ASSERT_TRUE(one && two && three && dal);
    EXPECT_LT(one->x0, two->x0);
    EXPECT_LT(two->x0, three->x0);
    EXPECT_LT(three->x1, dal->x0);
    // Dal is the right end of the second word and meem the left end of the first, so this one
    // comparison keeps the two words apart.
    EXPECT_LT(dal->x1, meem->x0);
    EXPECT_LT(meem->x0, seen->x0);
    // The first letter of the text, cluster 0, must end up rightmost on the line.
    EXPECT_EQ(ByX(layout).back().cluster, 0);
}

TEST_F(ShapingTest, MixedLatinAndPersianLineKeepsEachWordInItsOwnDirection) {
    const std::string text = "Hello سلام world";  // س at byte 6, م at byte 12, w at byte 15
    const TextLayout& layout = engine->Layout(text, Options());
    ASSERT_EQ(layout.lineCount, 1);
    // The first letter is Latin, so the line runs left to right although it holds an Arabic word.
    EXPECT_FALSE(layout.lines[0].rightToLeft);
    const GlyphQuad* o = AtCluster(layout, 4);
    const GlyphQuad* seen = AtCluster(layout, 6);
    const GlyphQuad* meem = AtCluster(layout, 12);
    const GlyphQuad* w = AtCluster(layout, 15);
    ASSERT_TRUE(o && seen && meem && w);
    EXPECT_EQ(o->font, FontId::Sans);
    EXPECT_EQ(seen->font, FontId::Arabic);
    // Read from left to right the chain is o, meem, seen, w: the words keep their logical order,
    // while inside the Arabic word the last letter stands left of the first.
    EXPECT_LT(o->x1, meem->x0);
    EXPECT_LT(meem->x0, seen->x0);
    EXPECT_LT(seen->x1, w->x0);
}

TEST_F(ShapingTest, HindiConjunctShapesToFewerGlyphsThanCodePoints) {
    const TextLayout& layout = engine->Layout("क्ष", Options());  // three code points
    ASSERT_FALSE(layout.glyphs.empty());
    // Without conjunct shaping each code point would give its own glyph, three in all. One fused
    // glyph or a half form with a full letter both pass.
    EXPECT_LT(layout.glyphs.size(), 3u);
    for (const GlyphQuad& quad : layout.glyphs) EXPECT_EQ(quad.font, FontId::Devanagari);
}

struct StackedCase {
    const char* text;
    FontId font;
};
void PrintTo(const StackedCase& c, std::ostream* os) { *os << c.text << " (font " << static_cast<int>(c.font) << ")"; }

class StackedMarksTest : public ShapingTest, public ::testing::WithParamInterface<StackedCase> {};

TEST_P(StackedMarksTest, GlyphBoundsStayInsideTheLineBox) {
    // A larger size than the fixture's default of 32, so a mark that sticks out does so by more.
    const TextLayout& layout = engine->Layout(GetParam().text, Options(40));
    ASSERT_EQ(layout.lineCount, 1);
    const Engine::TextLine& line = layout.lines[0];
    ASSERT_FALSE(layout.glyphs.empty());
    for (const GlyphQuad& quad : layout.glyphs) {
        EXPECT_EQ(quad.font, GetParam().font);
        // y grows downwards: y0 is a quad's upper edge and y1 its lower one. Marks stacked above a
        // capital test the first bound, vowel signs below a letter the second.
        EXPECT_GE(quad.y0, line.top);
        EXPECT_LE(quad.y1, line.top + line.height);
    }
    EXPECT_FLOAT_EQ(layout.height, line.height);
}

// In the second case marks are added to letters that already carry some, which makes the tallest
// stacks. The space after the first escape also ends it, since a hex digit there would be read as
// part of the escape.
INSTANTIATE_TEST_SUITE_P(Scripts, StackedMarksTest,
                         ::testing::Values(StackedCase{"Ừng ặ ỗ Ợ", FontId::Sans},
                                           StackedCase{"Ừ\xCC\x83 ặ\xCC\x81", FontId::Sans},  // extra combining marks
                                           StackedCase{"हिन्दी कृ ई", FontId::Devanagari}));

struct CjkCase {
    const char* text;
    const char* language;
    FontId font;
};
void PrintTo(const CjkCase& c, std::ostream* os) {
    *os << c.text << " [" << c.language << "] (font " << static_cast<int>(c.font) << ")";
}

class CjkFaceTest : public ShapingTest, public ::testing::WithParamInterface<CjkCase> {};

TEST_P(CjkFaceTest, GlyphsComeFromTheFaceOfTheLanguage) {
    Engine::TextOptions options = Options();
    options.language = GetParam().language;
    const TextLayout& layout = engine->Layout(GetParam().text, options);
    // Each sample has three characters and should give one glyph apiece.
    ASSERT_EQ(layout.glyphs.size(), 3u);
    for (const GlyphQuad& quad : layout.glyphs) {
        EXPECT_EQ(quad.font, GetParam().font);
        // Index 0 is the font's missing-glyph box, so a face that was chosen but lacks the
        // character fails here.
        EXPECT_NE(quad.glyphIndex, 0u);
    }
}

// Han characters share code points across Chinese, Japanese and Korean, so only the language can
// pick the face. Hangul is Korean alone and finds its face even with an empty language.
INSTANTIATE_TEST_SUITE_P(Languages, CjkFaceTest,
                         ::testing::Values(CjkCase{"日本語", "ja", FontId::CjkJapanese},
                                           CjkCase{"한국어", "ko", FontId::CjkKorean},
                                           CjkCase{"한국어", "", FontId::CjkKorean},
                                           CjkCase{"简体字", "zh-Hans", FontId::CjkSimplified},
                                           CjkCase{"繁體字", "zh-Hant", FontId::CjkTraditional}));

TEST(TextEngineLazyFonts, CjkFaceOpensOnlyWhenALabelNeedsIt) {
    // A fresh engine, because other tests may already have made the shared one open a CJK face.
    Engine::TextEngine engine;
    ASSERT_TRUE(engine.Init(BB_ASSETS_DIR "/fonts"));
    Engine::TextOptions options;
    // Tab and newline are in the text so that looking for a face for control characters is covered
    // too: it must not open a CJK face.
    engine.Layout("Hello\tПривет سلام नमस्ते\n", options);
    EXPECT_FALSE(engine.IsFontLoaded(FontId::CjkJapanese));
    options.language = "ja";
    engine.Layout("日本語", options);
    EXPECT_TRUE(engine.IsFontLoaded(FontId::CjkJapanese));
    // Each CJK face is opened separately: needing the Japanese one leaves the Korean one closed.
    EXPECT_FALSE(engine.IsFontLoaded(FontId::CjkKorean));
}

TEST(TextEngineInit, MissingFolderFailsWithAnErrorAndLaysOutNothing) {
    // Declared before Init runs, so that it is there to catch the error logged during the call.
    Engine::LogCapture capture;
    Engine::TextEngine engine;
    EXPECT_FALSE(engine.Init(BB_BINARY_DIR "/no-such-fonts"));
    EXPECT_TRUE(capture.Contains("Text: cannot open font " BB_BINARY_DIR "/no-such-fonts/NotoSans-Regular.ttf"));
    EXPECT_TRUE(engine.Layout("Hello", {}).glyphs.empty());
}

TEST_F(ShapingTest, IconsComeFromTheIconFont) {
    // The icon takes three bytes and the space one, so the P is at cluster 4.
    const TextLayout& layout = engine->Layout("\xEF\x80\x81 Play", Options());  // U+F001
    ASSERT_FALSE(layout.glyphs.empty());
    const GlyphQuad* icon = AtCluster(layout, 0);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->font, FontId::Icon);
    EXPECT_NE(icon->glyphIndex, 0u);
    EXPECT_EQ(AtCluster(layout, 4)->font, FontId::Sans);
}

}  // namespace
}  // namespace TextTest
