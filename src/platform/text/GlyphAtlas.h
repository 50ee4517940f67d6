#pragma once
// Glyph bitmaps packed into atlas pages on demand (shelf packing; a new page when the last is full).
// Glyphs are never evicted, so UVs handed out stay valid for the atlas's lifetime.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/text/AtlasPage.h"

namespace Engine {

struct AtlasGlyph {
    int page = -1;                   // -1: nothing to draw (blank glyph or too large for a page)
    int x = 0, y = 0, w = 0, h = 0;  // pixels in the page
    int bearingX = 0;                // left edge from the pen position
    int bearingY = 0;                // top edge above the baseline
};

class GlyphAtlas {
public:
    explicit GlyphAtlas(int pageSize);

    // The glyph stored under key, or nullptr.
    const AtlasGlyph* Find(std::uint64_t key) const;
    // Copies a coverage bitmap into a page and remembers it under key.
    const AtlasGlyph& Add(std::uint64_t key, const std::uint8_t* bitmap, int w, int h, int pitch, int bearingX,
                          int bearingY);

    int PageCount() const { return static_cast<int>(pages_.size()); }
    const AtlasPage& Page(int index) const { return *pages_[index]; }
    AtlasPage& Page(int index) { return *pages_[index]; }
    int PageSize() const { return pageSize_; }

private:
    struct Shelf {
        int y = 0;
        int height = 0;
        int nextX = 0;
    };
    struct PageState {
        std::vector<Shelf> shelves;
        int nextShelfY = 0;
    };

    bool Place(int w, int h, int& page, int& x, int& y);
    bool PlaceOnPage(int pageIndex, int w, int h, int& x, int& y);
    void AddPage();

    int pageSize_;
    std::vector<std::unique_ptr<AtlasPage>> pages_;
    std::vector<PageState> states_;
    std::unordered_map<std::uint64_t, AtlasGlyph> glyphs_;
};

}  // namespace Engine
