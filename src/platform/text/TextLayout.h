#pragma once
// The result of laying out one label: glyph quads in the label's box, ready for a renderer.
#include <cstdint>
#include <memory_resource>
#include <vector>

#include "platform/text/FontId.h"

namespace Engine {

struct GlyphQuad {
    int page = 0;                          // atlas page index
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // atlas UV rect, 0..1
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // pixels, relative to the box's top-left, y down
    int cluster = 0;                       // UTF-8 byte offset of the first character the glyph draws
    std::uint32_t glyphIndex = 0;          // glyph id in its face
    FontId font = FontId::Sans;
};

struct TextLine {
    float top = 0;  // pixels from the box top
    float baseline = 0;
    float height = 0;  // ascent + descent from faces and real glyph bounds
    float left = 0;    // pixels from the box left, after alignment
    float width = 0;
    int firstGlyph = 0;  // range in TextLayout::glyphs
    int glyphCount = 0;
    bool rightToLeft = false;  // paragraph direction
};

// The vectors take their storage from the given resource: the layout cache hands out its own
// reserved one, a label's own layout uses the heap.
struct TextLayout {
    TextLayout() = default;
    explicit TextLayout(std::pmr::memory_resource* storage) : glyphs(storage), lines(storage) {}

    std::pmr::vector<GlyphQuad> glyphs;  // visual order per line
    std::pmr::vector<TextLine> lines;
    float width = 0;  // measured size of the drawn text
    float height = 0;
    int lineCount = 0;
    int fontSize = 0;        // size used (the chosen one under best fit)
    bool truncated = false;  // lines or glyphs were dropped or cut for the box
    int missingGlyphs = 0;   // characters no face has: drawn as the missing-glyph box

    void Clear();
};

}  // namespace Engine
