#pragma once
// Glyph bitmaps packed into atlas pages on demand (shelf packing; a new page when the last is full).
// Glyphs are never evicted, so UVs handed out stay valid for the atlas's lifetime. The glyph table
// and the first pages are taken at construction, so a frame that rasterises new glyphs (a resize
// lays every label out at its new pixel size) allocates nothing until that storage is used up.
#include <cstdint>
#include <memory>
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
    // reservedPages pages and room for glyphCapacity glyphs are taken up front; past them the
    // atlas still grows, allocating.
    explicit GlyphAtlas(int pageSize, int reservedPages = 1, int glyphCapacity = 1024);

    // The glyph stored under key, or nullptr.
    const AtlasGlyph* Find(std::uint64_t key) const;
    // Copies a coverage bitmap into a page and remembers it under key.
    const AtlasGlyph& Add(std::uint64_t key, const std::uint8_t* bitmap, int w, int h, int pitch, int bearingX,
                          int bearingY);

    int PageCount() const { return static_cast<int>(pages_.size()); }
    const AtlasPage& Page(int index) const { return *pages_[index]; }
    AtlasPage& Page(int index) { return *pages_[index]; }
    int PageSize() const { return pageSize_; }
    int GlyphCount() const { return count_; }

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
    std::unique_ptr<AtlasPage> NewPage() const;
    std::size_t Slot(std::uint64_t key) const;  // the key's slot, or the empty one it would take
    void Grow();

    int pageSize_;
    std::vector<std::unique_ptr<AtlasPage>> pages_;
    std::vector<std::unique_ptr<AtlasPage>> spare_;  // reserved pages not yet handed out
    std::vector<PageState> states_;
    // Open addressing with linear probing; nothing is ever removed. Glyphs live in fixed chunks so
    // a reference handed out stays put when the table grows.
    std::vector<std::uint64_t> keys_;
    std::vector<AtlasGlyph*> slots_;  // nullptr: empty
    std::vector<std::unique_ptr<AtlasGlyph[]>> chunks_;
    int chunkSize_;
    int count_ = 0;
};

}  // namespace Engine
