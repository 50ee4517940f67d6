// Boxes: wrapping, overflow, best fit, alignment and line spacing.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "text/TextEngineFixture.h"

namespace TextTest {
namespace {

using Engine::GlyphQuad;
using Engine::HorizontalAlignment;
using Engine::TextLayout;
using Engine::TextOptions;
using Engine::TextOverflow;
using Engine::VerticalAlignment;

// Plain ASCII with single spaces, so a glyph's cluster, a byte offset, indexes this string
// directly, and the byte before any word but the first is a space.
const std::string kSentence = "The quick brown fox jumps over the lazy dog and keeps running across the wide field";

// Takes the largest x1 over all quads, since their order in the layout need not follow x. The
// search starts at 0, so an empty layout gives 0.
float Right(const TextLayout& layout) {
    float right = 0;
    for (const GlyphQuad& quad : layout.glyphs) right = std::max(right, quad.x1);
    return right;
}

// GoogleTest runs the base's SetUpTestSuite once for this suite, so its tests share one engine,
// and layouts cached by one test may still be there for the next.
class LayoutTest : public TextEngineTest {};

TEST_F(LayoutTest, WrapsALongSentenceAtSpacesInsideTheBox) {
    const TextLayout& layout = engine->Layout(kSentence, Options(32, 300));
    ASSERT_GT(layout.lineCount, 2);
    EXPECT_LE(layout.width, 300.0f);
    for (int i = 0; i < layout.lineCount; ++i) {
        const Engine::TextLine& line = layout.lines[i];
        ASSERT_GT(line.glyphCount, 0);
        // A line owns the run of glyphs from firstGlyph up to, not including, firstGlyph +
        // glyphCount. Going through the lines rather than all glyphs ties each quad to a line.
        for (int g = line.firstGlyph; g < line.firstGlyph + line.glyphCount; ++g) {
            EXPECT_GE(layout.glyphs[g].x0, 0.0f);
            EXPECT_LE(layout.glyphs[g].x1, 300.0f);
        }
        // The first line has no line above it, and its cluster 0 minus 1 would wrap to a huge
        // index into kSentence.
        if (i > 0) {
            // Every line starts a word, and lines stack without overlapping.
            EXPECT_EQ(kSentence[static_cast<size_t>(layout.glyphs[line.firstGlyph].cluster) - 1], ' ');
            EXPECT_FLOAT_EQ(line.top, layout.lines[i - 1].top + layout.lines[i - 1].height);
        }
    }
}

TEST_F(LayoutTest, CjkWrapsBetweenCharactersWithoutSpaces) {
    TextOptions options = Options(32, 200);
    options.language = "ja";
    const TextLayout& layout = engine->Layout("日本語のテキストを折り返して表示します", options);
    EXPECT_GT(layout.lineCount, 1);
    EXPECT_LE(layout.width, 200.0f);
}

TEST_F(LayoutTest, EllipsisCutsAnOverlongLineToTheBox) {
    TextOptions options = Options(32, 200);
    options.wrap = false;
    options.overflow = TextOverflow::Ellipsis;
    const TextLayout& layout = engine->Layout(kSentence, options);
    // Laid out alone, the ellipsis yields the glyph index to look for. The first layout is still
    // read below, so its cache entry has to outlive this second call.
    const std::uint32_t ellipsisGlyph = engine->Layout("…", Options()).glyphs.at(0).glyphIndex;
    ASSERT_EQ(layout.lineCount, 1);
    EXPECT_TRUE(layout.truncated);
    EXPECT_LE(Right(layout), 200.0f);
    // The lower bound shows that the cut keeps as much text as fits: an ellipsis alone would also
    // pass the 200 limit.
    EXPECT_GT(Right(layout), 150.0f);
    // The text runs left to right, so the ellipsis has to be the rightmost quad.
    EXPECT_EQ(ByX(layout).back().glyphIndex, ellipsisGlyph);
}

TEST_F(LayoutTest, EllipsisMarksTheLastLineThatFitsTheHeight) {
    TextOptions options = Options(32, 300, 100);
    options.overflow = TextOverflow::Ellipsis;
    // Wrapping stays on here, so both limits count: lines break at 300 and those past a height of
    // 100 are dropped.
    const TextLayout& layout = engine->Layout(kSentence, options);
    ASSERT_GE(layout.lineCount, 1);
    EXPECT_LE(layout.height, 100.0f);
    EXPECT_TRUE(layout.truncated);
    const std::uint32_t ellipsisGlyph = engine->Layout("…", Options()).glyphs.at(0).glyphIndex;
    // The last glyph in layout order is taken, not the rightmost one: with several lines, the
    // rightmost quad may belong to a line above the cut.
    EXPECT_EQ(layout.glyphs.back().glyphIndex, ellipsisGlyph);
}

TEST_F(LayoutTest, TruncateDropsLinesBelowTheBoxAndOverflowKeepsThem) {
    TextOptions options = Options(32, 300, 100);
    // The overflow option is still at its default here, and the comparison below needs that
    // default to keep the lines that run past the box.
    const TextLayout& all = engine->Layout(kSentence, options);
    const int allLines = all.lineCount;
    options.overflow = TextOverflow::Truncate;
    const TextLayout& cut = engine->Layout(kSentence, options);
    EXPECT_GT(allLines, cut.lineCount);
    EXPECT_LE(cut.height, 100.0f);
    EXPECT_TRUE(cut.truncated);
}

TEST_F(LayoutTest, BestFitShrinksUntilTheTextFits) {
    TextOptions options = Options(32, 300, 120);
    options.bestFit = true;
    options.minSize = 8;
    options.maxSize = 60;
    const TextLayout& longText = engine->Layout(kSentence, options);
    // Strictly below maxSize: at 60 the sentence would not fit, so the search had to shrink it.
    // The size chosen is reported in the layout's fontSize.
    EXPECT_LT(longText.fontSize, 60);
    EXPECT_GE(longText.fontSize, 8);
    EXPECT_LE(longText.height, 120.0f);
    EXPECT_LE(longText.width, 300.0f);
    const int longSize = longText.fontSize;
    // With the same options a short text must get a larger size, which rules out an engine that
    // settles on one small size for everything.
    EXPECT_GT(engine->Layout("OK", options).fontSize, longSize);
}

struct AlignCase {
    HorizontalAlignment align;
    const char* text;
    float expectedLeftFraction;  // of the free space
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// AlignCase. Without it a failing case is shown as raw bytes.
void PrintTo(const AlignCase& c, std::ostream* os) {
    *os << "align " << static_cast<int>(c.align) << " \"" << c.text << "\"";
}

class AlignmentTest : public LayoutTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(AlignmentTest, LinePlacedByAlignmentAndDirection) {
    TextOptions options = Options(32, 400);
    options.horizontalAlignment = GetParam().align;
    const TextLayout& layout = engine->Layout(GetParam().text, options);
    ASSERT_EQ(layout.lineCount, 1);
    const Engine::TextLine& line = layout.lines[0];
    EXPECT_NEAR(line.left, (400.0f - line.width) * GetParam().expectedLeftFraction, 1.0f);
}

// Start and End follow the direction of the text, so Start puts the Arabic word at the right edge;
// Left and Right ignore the direction.
INSTANTIATE_TEST_SUITE_P(Cases, AlignmentTest,
                         ::testing::Values(AlignCase{HorizontalAlignment::Start, "Play", 0.0f},
                                           AlignCase{HorizontalAlignment::Start, "سلام", 1.0f},
                                           AlignCase{HorizontalAlignment::End, "سلام", 0.0f},
                                           AlignCase{HorizontalAlignment::Left, "سلام", 0.0f},
                                           AlignCase{HorizontalAlignment::Center, "Play", 0.5f},
                                           AlignCase{HorizontalAlignment::Right, "Play", 1.0f}));

TEST_F(LayoutTest, BottomAlignmentPutsTheLastLineOnTheBoxFloor) {
    TextOptions options = Options(32, 300, 400);
    options.verticalAlignment = VerticalAlignment::Bottom;
    const TextLayout& layout = engine->Layout(kSentence, options);
    const Engine::TextLine& last = layout.lines.back();
    // Holds only while the wrapped sentence is shorter than the box, so that there is free height
    // to push above the first line.
    EXPECT_FLOAT_EQ(last.top + last.height, 400.0f);
}

TEST_F(LayoutTest, LineSpacingScalesTheDistanceBetweenLines) {
    TextOptions options = Options(32, 300);
    // The top of the second line stands for the line distance. at(1) throws if the sentence did
    // not wrap, where an unchecked index would read past the end.
    const float single = engine->Layout(kSentence, options).lines.at(1).top;
    options.lineSpacing = 2.0f;
    const float doubled = engine->Layout(kSentence, options).lines.at(1).top;
    EXPECT_NEAR(doubled, single * 2.0f, 1.0f);
}

TEST_F(LayoutTest, NewlinesStartParagraphsWithTheirOwnDirection) {
    // No box width is set, so the newline alone makes the second line. The Latin first paragraph
    // must not decide the direction of the Arabic one.
    const TextLayout& layout = engine->Layout("Play\nسلام", Options());
    ASSERT_EQ(layout.lineCount, 2);
    EXPECT_FALSE(layout.lines[0].rightToLeft);
    EXPECT_TRUE(layout.lines[1].rightToLeft);
}

}  // namespace
}  // namespace TextTest
