/*
 * Packs glyph bitmaps into square pages and finds them again by a 64-bit key. Add first looks the
 * key up, then has Place choose a spot on the last page or a new one, copies the rows in and
 * widens the page's dirty rectangle for the next upload. The glyph record goes into a chunk and
 * its pointer into a hash table, where Slot serves both lookup and insertion. The table is kept at
 * most half full, and Slot relies on an empty slot to end its search for an unknown key.
 */
#include "platform/text/GlyphAtlas.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>

#include "platform/core/Log.h"

namespace Engine {

namespace {
constexpr int kPadding = 1;          // empty border so bilinear sampling never bleeds into a neighbour
constexpr int kShelvesPerPage = 64;  // reserved per page: a page of 1024 holds about 40 shelves of text

// Slot masks with the size minus one, so the size must be a power of two. Room for 1000 glyphs
// gives 2000, rounded up to 2048 slots, and the table first grows at glyph 1025.
std::size_t SlotsFor(int glyphs) { return std::bit_ceil(static_cast<std::size_t>(std::max(glyphs, 8)) * 2); }
}  // namespace

GlyphAtlas::GlyphAtlas(int pageSize, int reservedPages, int glyphCapacity)
    : pageSize_(std::max(pageSize, 16)), chunkSize_(std::max(glyphCapacity, 8)) {
    keys_.assign(SlotsFor(chunkSize_), 0);
    slots_.assign(keys_.size(), nullptr);
    chunks_.reserve(8);
    chunks_.push_back(std::make_unique<AtlasGlyph[]>(static_cast<size_t>(chunkSize_)));
    pages_.reserve(static_cast<size_t>(std::max(reservedPages, 4)));
    states_.reserve(pages_.capacity());
    // A reserved page's shelf list is reserved with it (states_ may run ahead of pages_).
    for (int i = 0; i < reservedPages; ++i) {
        spare_.push_back(NewPage());
        states_.emplace_back().shelves.reserve(kShelvesPerPage);
    }
}

std::size_t GlyphAtlas::Slot(std::uint64_t key) const {
    const std::size_t mask = slots_.size() - 1;
    // The upper key bits are folded down before the multiply, because the mask keeps low bits of
    // the product, and those do not depend on higher bits of the factor.
    std::size_t i = static_cast<std::size_t>((key ^ (key >> 29)) * 0x9E3779B97F4A7C15ull) & mask;
    while (slots_[i] != nullptr && keys_[i] != key) i = (i + 1) & mask;
    return i;
}

const AtlasGlyph* GlyphAtlas::Find(std::uint64_t key) const { return slots_[Slot(key)]; }

void GlyphAtlas::Grow() {
    std::vector<std::uint64_t> keys = std::move(keys_);
    std::vector<AtlasGlyph*> slots = std::move(slots_);
    keys_.assign(keys.size() * 2, 0);
    slots_.assign(keys_.size(), nullptr);
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (slots[i] == nullptr) continue;
        const std::size_t at = Slot(keys[i]);
        keys_[at] = keys[i];
        slots_[at] = slots[i];
    }
}

const AtlasGlyph& GlyphAtlas::Add(std::uint64_t key, const std::uint8_t* bitmap, int w, int h, int pitch, int bearingX,
                                  int bearingY) {
    if (const AtlasGlyph* known = Find(key)) return *known;
    AtlasGlyph glyph;
    glyph.bearingX = bearingX;
    glyph.bearingY = bearingY;
    glyph.w = w;
    glyph.h = h;
    if (w > 0 && h > 0 && bitmap != nullptr) {
        int page = 0, x = 0, y = 0;
        // The padding counts towards the fit: on a page of 1024 the largest glyph is 1023 pixels
        // on a side.
        if (Place(w + kPadding, h + kPadding, page, x, y)) {
            AtlasPage& target = *pages_[page];
            for (int row = 0; row < h; ++row) {
                // A negative pitch means the bottom row is stored first: with h 3 and pitch -4,
                // row 0 is read from bitmap + 8.
                const std::uint8_t* src = pitch >= 0 ? bitmap + row * pitch : bitmap + (h - 1 - row) * -pitch;
                std::memcpy(&target.pixels[static_cast<size_t>(y + row) * target.width + x], src,
                            static_cast<size_t>(w));
            }
            if (target.dirtyRect.Empty()) {
                target.dirtyRect = {x, y, x + w, y + h};
            } else {
                target.dirtyRect.x0 = std::min(target.dirtyRect.x0, x);
                target.dirtyRect.y0 = std::min(target.dirtyRect.y0, y);
                target.dirtyRect.x1 = std::max(target.dirtyRect.x1, x + w);
                target.dirtyRect.y1 = std::max(target.dirtyRect.y1, y + h);
            }
            target.dirty = true;
            ++target.version;
            glyph.page = page;
            glyph.x = x;
            glyph.y = y;
        } else {
            // The glyph is still stored, with page -1, so a later Add of its key finds it and does
            // not warn again.
            Debug::LogWarning("Text: glyph " + std::to_string(w) + "x" + std::to_string(h) +
                              " does not fit an atlas page of " + std::to_string(pageSize_));
        }
    }
    // Keep the table at most half full so probes stay short.
    if (static_cast<std::size_t>(count_ + 1) * 2 > slots_.size()) Grow();
    if (count_ == static_cast<int>(chunks_.size()) * chunkSize_)
        chunks_.push_back(std::make_unique<AtlasGlyph[]>(static_cast<size_t>(chunkSize_)));
    AtlasGlyph* stored = &chunks_[count_ / chunkSize_][count_ % chunkSize_];
    *stored = glyph;
    ++count_;
    // The slot is looked up only now, since Grow may have changed the table after Find.
    const std::size_t at = Slot(key);
    keys_[at] = key;
    slots_[at] = stored;
    return *stored;
}

bool GlyphAtlas::Place(int w, int h, int& page, int& x, int& y) {
    if (w > pageSize_ || h > pageSize_) return false;
    // Only the last page can have room: earlier pages were closed because a glyph did not fit,
    // and trying them again would scatter one label over many pages.
    if (!pages_.empty() && PlaceOnPage(PageCount() - 1, w, h, x, y)) {
        page = PageCount() - 1;
        return true;
    }
    AddPage();
    page = PageCount() - 1;
    return PlaceOnPage(page, w, h, x, y);
}

bool GlyphAtlas::PlaceOnPage(int pageIndex, int w, int h, int& x, int& y) {
    PageState& state = states_[pageIndex];
    // Best shelf: the lowest one tall enough, so small glyphs do not waste tall shelves.
    Shelf* best = nullptr;
    for (Shelf& shelf : state.shelves) {
        if (shelf.height >= h && shelf.nextX + w <= pageSize_ && (best == nullptr || shelf.height < best->height)) {
            best = &shelf;
        }
    }
    // A shelf over twice the glyph's height is passed over while a new one fits: for h 10 a shelf
    // of 24 gives way to a new shelf of 10, but it is used when the page has too little height
    // left.
    if (best == nullptr || best->height > h * 2) {
        if (state.nextShelfY + h <= pageSize_) {
            state.shelves.push_back({state.nextShelfY, h, 0});
            state.nextShelfY += h;
            best = &state.shelves.back();
        }
    }
    if (best == nullptr) return false;
    x = best->nextX;
    y = best->y;
    best->nextX += w;
    return true;
}

std::unique_ptr<AtlasPage> GlyphAtlas::NewPage() const {
    auto page = std::make_unique<AtlasPage>();
    page->width = pageSize_;
    page->height = pageSize_;
    page->pixels.assign(static_cast<size_t>(pageSize_) * pageSize_, 0);
    page->dirty = true;
    // The page starts dirty as a whole, so its first upload covers the blank pixels too; glyphs
    // added before that leave the rectangle as it is.
    page->dirtyRect = {0, 0, pageSize_, pageSize_};
    page->version = 1;
    return page;
}

void GlyphAtlas::AddPage() {
    if (spare_.empty()) {
        pages_.push_back(NewPage());
    } else {
        pages_.push_back(std::move(spare_.back()));
        spare_.pop_back();
    }
    // Each page needs a state at its own index. With two reserved pages the constructor already
    // made two states, so the third page is the first to add one.
    if (states_.size() < pages_.size()) states_.emplace_back().shelves.reserve(kShelvesPerPage);
}

}  // namespace Engine
