#pragma once
// The layout pipeline for one label: code points, paragraph bidi, runs by script, face and level,
// HarfBuzz shaping per run, line breaking, visual reordering per line, positioned glyph quads.
// Scratch buffers are kept between calls so laying out many labels allocates little.
#include <cstdint>
#include <string_view>
#include <vector>

#include <hb.h>

#include "platform/text/FontId.h"
#include "platform/text/TextLayout.h"
#include "platform/text/TextOptions.h"

namespace Engine {

class FontSet;
class GlyphAtlas;
struct AtlasGlyph;

class TextShaper {
public:
    TextShaper(FontSet& fonts, GlyphAtlas& atlas);
    ~TextShaper();
    TextShaper(const TextShaper&) = delete;
    TextShaper& operator=(const TextShaper&) = delete;

    void Build(std::string_view text, const TextOptions& options, TextLayout& out);

private:
    struct CharInfo {
        hb_script_t script = HB_SCRIPT_LATIN;
        FontId font = FontId::Sans;
        int level = 0;              // bidi embedding level
        bool clusterStart = false;  // first character of a shaping cluster: a legal cut point
        float advance = 0;          // pixels, the whole cluster's advance on its first character
    };
    struct Paragraph {
        int start = 0, end = 0;  // characters, separator excluded
        int level = 0;           // 0 left to right, 1 right to left
    };
    struct Run {
        int start = 0, end = 0;
        FontId font = FontId::Sans;
        hb_script_t script = HB_SCRIPT_LATIN;
        int level = 0;
        int firstGlyph = 0, glyphCount = 0;
    };
    struct Glyph {
        std::uint32_t id = 0;
        int cluster = 0;                              // character index
        float advance = 0, xOffset = 0, yOffset = 0;  // pixels, y up
        FontId font = FontId::Sans;
    };
    struct Line {
        int start = 0, end = 0;  // characters
        int visibleEnd = 0;      // end without trailing spaces (or cut for the ellipsis)
        int paragraphLevel = 0;
        float width = 0;
        float ascent = 0, descent = 0;
        bool ellipsis = false;
        FontId ellipsisFont = FontId::Sans;
    };
    struct Segment {
        int run = -1;  // -1: the ellipsis
        int start = 0, end = 0;
        int level = 0;
    };

    void Analyse(const TextOptions& options);
    void AnalyseBidi(Paragraph& paragraph, TextDirection direction);
    void Shape(int size);
    void BreakLines(const TextOptions& options);
    void AddLine(int start, int end, int paragraphLevel);
    bool Fits(int size, const TextOptions& options);
    void MeasureLine(Line& line, int size, bool fromBitmaps);
    void ShapeEllipsis(FontId font, int size, int level);
    void CutForEllipsis(Line& line, float maxWidth, int size);
    void Emit(int size, const TextOptions& options, TextLayout& out);
    void OrderSegments(const Line& line);
    const AtlasGlyph& Rasterise(FontId font, std::uint32_t glyphId, int size);
    float Width(int start, int end) const;

    FontSet& fonts_;
    GlyphAtlas& atlas_;
    hb_buffer_t* buffer_ = nullptr;
    hb_language_t language_ = HB_LANGUAGE_INVALID;
    char breakLanguage_[8] = {};  // primary subtag for the line breaker
    FontId cjkFace_ = FontId::Count;

    std::vector<std::uint32_t> points_;
    std::vector<int> offsets_;  // UTF-8 byte offset per character
    std::vector<CharInfo> chars_;
    std::vector<char> breaks_;
    std::vector<std::uint32_t> bidiTypes_;
    std::vector<std::uint32_t> brackets_;
    std::vector<signed char> levels_;
    std::vector<Paragraph> paragraphs_;
    std::vector<Run> runs_;
    std::vector<Glyph> glyphs_;
    std::vector<Line> lines_;
    std::vector<Segment> segments_;
    std::vector<Glyph> ellipsis_;
    float ellipsisWidth_ = 0;
    int textBytes_ = 0;
};

}  // namespace Engine
