// A packaged font file cut to the game's own texts (the browser's first load) names its whole
// version in full-faces.txt: the engine asks for it once a text needs a character the cut lacks
// or the player reads a CJK language, and draws from it once it is added.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/CutFonts.h"
#include "platform/core/Log.h"
#include "platform/text/TextEngine.h"

namespace {

using Engine::FontId;
using Engine::TextEngine;
using Engine::TextOptions;

class WholeFontTest : public ::testing::Test {
protected:
    TextTest::CutFonts cut;
    TextOptions options{.fontSize = 32};
};

TEST_F(WholeFontTest, WhatTheCutLacksAsksForTheWholeFileOnceAndIsDrawnFromItOnceAdded) {
    Engine::LogCapture log;
    TextEngine engine;
    ASSERT_TRUE(engine.Init(cut.folder.string()));
    EXPECT_EQ(engine.Layout("Seoul 서울", options).missingGlyphs, 2);
    std::string file, address;
    ASSERT_TRUE(engine.TakeWantedFontFile(file, address));
    EXPECT_EQ(file, "NotoSansCJK-Regular.ttc");
    EXPECT_EQ(address, "fonts-full/NotoSansCJK-Regular.ttc");
    EXPECT_EQ(engine.Layout("부산", options).missingGlyphs, 2);
    EXPECT_FALSE(engine.TakeWantedFontFile(file, address)) << "asked for once";

    // A file that does not open leaves the cut in place.
    const std::uint32_t before = engine.FontGeneration();
    EXPECT_FALSE(engine.AddFontFile(file, (cut.folder / "nothing.ttc").string()));
    EXPECT_TRUE(log.ContainsSubstring("stays as packaged"));
    EXPECT_EQ(engine.FontGeneration(), before);
    EXPECT_EQ(engine.Layout("Seoul 서울", options).missingGlyphs, 2);

    ASSERT_TRUE(engine.AddFontFile(file, TextTest::CutFonts::WholeCjk()));
    EXPECT_NE(engine.FontGeneration(), before);
    const Engine::TextLayout& layout = engine.Layout("Seoul 서울", options);
    EXPECT_EQ(layout.missingGlyphs, 0) << "the cached layout was laid out again";
    int hangul = 0;
    for (const Engine::GlyphQuad& q : layout.glyphs) {
        if (q.cluster < 6) continue;  // "Seoul " in bytes
        EXPECT_EQ(q.font, FontId::CjkKorean);
        EXPECT_NE(q.glyphIndex, 0u);
        EXPECT_GT(q.x1 - q.x0, 10) << "a real glyph's ink, not a blank";
        ++hangul;
    }
    EXPECT_EQ(hangul, 2);
    EXPECT_EQ(engine.Layout("東京 ひらがな", options).missingGlyphs, 0) << "every face of the collection";
    EXPECT_FALSE(engine.TakeWantedFontFile(file, address)) << "the whole file is in: nothing more to ask for";
}

struct AskCase {
    const char* name;
    const char* text;
    const char* language;
    bool asks;
};
void PrintTo(const AskCase& c, std::ostream* os) { *os << c.name; }

class WholeFontAsks : public WholeFontTest, public ::testing::WithParamInterface<AskCase> {};

// Only CJK needs the whole collection: an emoji or a script another face draws does not fetch it.
TEST_P(WholeFontAsks, OnlyWhenCjkNeedsIt) {
    Engine::LogCapture log;
    TextEngine engine;
    ASSERT_TRUE(engine.Init(cut.folder.string()));
    TextOptions labelled = options;
    labelled.language = GetParam().language;
    engine.Layout(GetParam().text, labelled);
    std::string file, address;
    EXPECT_EQ(engine.TakeWantedFontFile(file, address), GetParam().asks);

    // The packaged folder of a desktop build has the whole collection and no list: it never asks.
    TextEngine whole;
    ASSERT_TRUE(whole.Init(BB_ASSETS_DIR "/fonts"));
    EXPECT_EQ(whole.Layout(GetParam().text, labelled).missingGlyphs, 0);
    EXPECT_FALSE(whole.TakeWantedFontFile(file, address));
}

INSTANTIATE_TEST_SUITE_P(Texts, WholeFontAsks,
                         ::testing::Values(AskCase{"Latin", "Play again", "en", false},
                                           AskCase{"Arabic", "سلام", "fa", false},
                                           AskCase{"Hindi", "नमस्ते", "hi", false},
                                           AskCase{"Icon", "\xef\x80\x81", "", false},
                                           AskCase{"Hangul", "서울", "", true}, AskCase{"Han", "東京", "", true},
                                           // The language list shows each name in its own
                                           // language: that alone fetches nothing.
                                           AskCase{"LatinInAJapaneseLabel", "Play", "ja", false},
                                           AskCase{"LatinInAKoreanLabel", "Play", "ko", false}),
                         [](const auto& c) { return std::string(c.param.name); });

// The player's language: a CJK one asks for the whole file before any text needs it.
TEST_F(WholeFontTest, APlayerWhoReadsACjkLanguageAsksAtOnce) {
    Engine::LogCapture log;
    for (const auto& [language, asks] : {std::pair{"ja", true}, std::pair{"ko", true}, std::pair{"zh-Hant", true},
                                         std::pair{"en", false}, std::pair{"fa", false}, std::pair{"", false}}) {
        SCOPED_TRACE(language);
        TextEngine engine;
        ASSERT_TRUE(engine.Init(cut.folder.string()));
        engine.WantWholeFontsFor(language);
        std::string file, address;
        EXPECT_EQ(engine.TakeWantedFontFile(file, address), asks);
        EXPECT_FALSE(engine.TakeWantedFontFile(file, address));
    }
    TextEngine whole;
    ASSERT_TRUE(whole.Init(BB_ASSETS_DIR "/fonts"));
    whole.WantWholeFontsFor("ja");
    std::string file, address;
    EXPECT_FALSE(whole.TakeWantedFontFile(file, address)) << "no list: the packaged file is whole";
}

}  // namespace
