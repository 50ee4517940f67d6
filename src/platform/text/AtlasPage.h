#pragma once
// One page of glyph coverage (8-bit, one channel). The renderer uploads it when `version` moves.
#include <cstdint>
#include <vector>

namespace Engine {

struct DirtyRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // pixels, half-open; empty when x0 >= x1
    bool Empty() const { return x0 >= x1 || y0 >= y1; }
};

struct AtlasPage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height, row-major, top row first
    bool dirty = false;                // pixels changed since the last ClearDirty
    DirtyRect dirtyRect;               // bounds of the changes since the last ClearDirty
    std::uint32_t version = 0;         // bumps on every change

    void ClearDirty() {
        dirty = false;
        dirtyRect = {};
    }
};

}  // namespace Engine
