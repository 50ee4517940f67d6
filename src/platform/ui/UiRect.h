/*
 * Rectangle arithmetic for UI layout, clipping and hit tests. Edges are derived from the origin
 * and size on each call, so a changed field needs no other update.
 */
#pragma once
// An axis-aligned rectangle: x, y is the bottom-left corner (y up, like the screen).
#include <algorithm>

#include "platform/core/Math.h"

namespace Engine {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 min() const { return {x, y}; }
    constexpr Vector2 max() const { return {x + width, y + height}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Left and bottom edges are inside, right and top are not, so a point on a shared edge belongs
    // to one of two neighbours.
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    constexpr bool Overlaps(const Rect& o) const {
        return o.x < xMax() && o.xMax() > x && o.y < yMax() && o.yMax() > y;
    }
    constexpr bool operator==(const Rect&) const = default;

    static constexpr Rect MinMax(float x0, float y0, float x1, float y1) { return {x0, y0, x1 - x0, y1 - y0}; }
    static Rect Intersect(const Rect& a, const Rect& b) {
        float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
        float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
        // Disjoint inputs give zero size: spans 0..10 and 20..30 give x 20, width 0.
        return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
};

}  // namespace Engine
