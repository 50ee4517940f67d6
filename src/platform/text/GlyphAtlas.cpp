#include "platform/text/GlyphAtlas.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/core/Log.h"

namespace Engine {

namespace {
constexpr int kPadding = 1;  // empty border so bilinear sampling never bleeds into a neighbour
}

GlyphAtlas::GlyphAtlas(int pageSize) : pageSize_(std::max(pageSize, 16)) {}

const AtlasGlyph* GlyphAtlas::Find(std::uint64_t key) const {
    auto it = glyphs_.find(key);
    return it == glyphs_.end() ? nullptr : &it->second;
}

const AtlasGlyph& GlyphAtlas::Add(std::uint64_t key, const std::uint8_t* bitmap, int w, int h, int pitch, int bearingX,
                                  int bearingY) {
    AtlasGlyph glyph;
    glyph.bearingX = bearingX;
    glyph.bearingY = bearingY;
    glyph.w = w;
    glyph.h = h;
    if (w > 0 && h > 0 && bitmap != nullptr) {
        int page = 0, x = 0, y = 0;
        if (Place(w + kPadding, h + kPadding, page, x, y)) {
            AtlasPage& target = *pages_[page];
            for (int row = 0; row < h; ++row) {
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
            Debug::LogWarning("Text: glyph " + std::to_string(w) + "x" + std::to_string(h) +
                              " does not fit an atlas page of " + std::to_string(pageSize_));
        }
    }
    return glyphs_.emplace(key, glyph).first->second;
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

void GlyphAtlas::AddPage() {
    auto page = std::make_unique<AtlasPage>();
    page->width = pageSize_;
    page->height = pageSize_;
    page->pixels.assign(static_cast<size_t>(pageSize_) * pageSize_, 0);
    page->dirty = true;
    page->dirtyRect = {0, 0, pageSize_, pageSize_};
    page->version = 1;
    pages_.push_back(std::move(page));
    states_.emplace_back();
}

}  // namespace Engine
