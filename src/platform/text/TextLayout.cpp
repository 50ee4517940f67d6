#include "platform/text/TextLayout.h"

namespace Engine {

void TextLayout::Clear() {
    // clear() keeps capacity: a reused cache entry lays out again without allocating.
    glyphs.clear();
    lines.clear();
    width = 0;
    height = 0;
    lineCount = 0;
    fontSize = 0;
    truncated = false;
    missingGlyphs = 0;
}

}  // namespace Engine
