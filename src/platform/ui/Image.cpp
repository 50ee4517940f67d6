/*
 * Turns a sprite into quads in one of several ways. Populate works out the final colour and picks
 * the path: one plain quad, up to nine for a bordered sprite, a cropped quad for a straight fill,
 * or a fan of triangles for a radial one. Plain and filled images go through DrawRect, which may
 * shrink the area to the sprite's aspect; sliced ones use the whole rectangle.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/ui/UiBatcher.h"

namespace Engine {

Vector2 Image::PreferredSize() {
    Vector2 s = sprite.size();
    // A sprite without a size gives no opinion, rather than asking the layout for zero.
    if (s.x <= 0 || s.y <= 0) return {-1, -1};
    return s;
}

// Fits the sprite inside and centres it: a 200x100 sprite in a 100x100 rectangle becomes 100x50,
// moved up by 25.
Rect Image::DrawRect(const Rect& rect) const {
    Vector2 s = sprite.size();
    if (!preserveAspect || s.x <= 0 || s.y <= 0 || rect.width <= 0 || rect.height <= 0) return rect;
    float spriteAspect = s.x / s.y, rectAspect = rect.width / rect.height;
    Rect r = rect;
    if (spriteAspect > rectAspect) {
        r.height = rect.width / spriteAspect;
        r.y += (rect.height - r.height) * 0.5f;
    } else {
        r.width = rect.height * spriteAspect;
        r.x += (rect.width - r.width) * 0.5f;
    }
    return r;
}

void Image::Populate(UiBatcher& out, const GraphicContext& context) {
    Color color = FinalColor(context);
    if (color.a <= 0) return;
    // A sliced image whose sprite has no border falls through to the plain quad.
    if (type == Type::Sliced && sprite.hasBorder()) return PopulateSliced(out, context, color);
    if (type == Type::Filled) return PopulateFilled(out, context, color);
    EmitRect(out, context, DrawRect(context.rect), sprite.uv(), color, sprite.texture.get());
}

void Image::PopulateSliced(UiBatcher& out, const GraphicContext& context, Color color) {
    const Rect& r = context.rect;
    const Rect uv = sprite.uv();
    const Vector2 px = sprite.size();
    float left = sprite.border.x * borderScale, bottom = sprite.border.y * borderScale;
    float right = sprite.border.z * borderScale, top = sprite.border.w * borderScale;
    // Borders wider than the rectangle shrink together, so corners keep their shape.
    if (left + right > r.width && left + right > 0) {
        // Borders of 30 and 30 in a width of 40 are scaled by 2/3 to 20 each, which leaves the
        // middle column no width.
        float k = r.width / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > r.height && bottom + top > 0) {
        float k = r.height / (bottom + top);
        bottom *= k;
        top *= k;
    }
    const float xs[4] = {r.xMin(), r.xMin() + left, r.xMax() - right, r.xMax()};
    const float ys[4] = {r.yMin(), r.yMin() + bottom, r.yMax() - top, r.yMax()};
    // Texture cuts use the sprite's own border, without borderScale or the shrinking above: those
    // change how large a border is drawn, not which texels it shows.
    const float us[4] = {uv.xMin(), uv.xMin() + uv.width * sprite.border.x / px.x,
                         uv.xMax() - uv.width * sprite.border.z / px.x, uv.xMax()};
    const float vs[4] = {uv.yMin(), uv.yMin() + uv.height * sprite.border.y / px.y,
                         uv.yMax() - uv.height * sprite.border.w / px.y, uv.yMax()};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !fillCenter) continue;
            EmitRect(out, context, Rect::MinMax(xs[i], ys[j], xs[i + 1], ys[j + 1]),
                     Rect::MinMax(us[i], vs[j], us[i + 1], vs[j + 1]), color, sprite.texture.get());
        }
}

// Crops the rectangle and its uv by the same fraction, so the image is revealed rather than
// squeezed.
void Image::PopulateFilled(UiBatcher& out, const GraphicContext& context, Color color) {
    if (fillAmount_ <= 0) return;
    Rect r = DrawRect(context.rect);
    Rect uv = sprite.uv();
    if (fillMethod == FillMethod::Radial360) return PopulateRadial(out, context, r, uv, color);
    if (fillMethod == FillMethod::Horizontal) {
        float w = r.width * fillAmount_, uw = uv.width * fillAmount_;
        if (fillOrigin == 1) {
            // The far edge must be read before the width is reduced below. At 0.25 of a width of
            // 200, the strip starts 50 before that edge.
            r.x = r.xMax() - w;
            uv.x = uv.xMax() - uw;
        }
        r.width = w;
        uv.width = uw;
    } else {
        float h = r.height * fillAmount_, uh = uv.height * fillAmount_;
        if (fillOrigin == 1) {
            r.y = r.yMax() - h;
            uv.y = uv.yMax() - uh;
        }
        r.height = h;
        uv.height = uh;
    }
    EmitRect(out, context, r, uv, color, sprite.texture.get());
}

void Image::PopulateRadial(UiBatcher& out, const GraphicContext& context, const Rect& r, const Rect& uv, Color color) {
    constexpr float Tau = 2 * Mathf::PI;
    const Vector2 c = r.center();
    const float hw = r.width * 0.5f, hh = r.height * 0.5f;
    if (hw <= 0 || hh <= 0) return;
    // Indexed by fillOrigin: bottom, right, top, left, as counter-clockwise angles from the right.
    static constexpr float originAngles[4] = {-Mathf::PI / 2, 0, Mathf::PI / 2, Mathf::PI};
    const float start = originAngles[std::clamp(fillOrigin, 0, 3)];
    const float dir = fillClockwise ? -1.0f : 1.0f;
    const float sweep = fillAmount_ * Tau;

    // Cut points along the sweep: its two ends and every corner in between, so each piece between
    // two cuts lies against one straight edge and is exactly one triangle.
    std::array<float, 6> cuts{};
    int n = 0;
    cuts[n++] = 0;
    // Angle from the centre to the top right corner; the other three follow by symmetry.
    const float phi = std::atan2(hh, hw);
    const float corners[4] = {phi, Mathf::PI - phi, Mathf::PI + phi, Tau - phi};
    for (float corner : corners) {
        // Distance from the start to the corner in the fill direction, wrapped into one turn
        // because fmod keeps the sign. In a square filled clockwise from the top, the top right
        // corner lies at an eighth of a turn, so a fill of 0.25 is cut there and gives two
        // triangles.
        float d = std::fmod(dir * (corner - start), Tau);
        if (d < 0) d += Tau;
        // Strict bounds leave out corners that coincide with either end, which would add empty
        // triangles.
        if (d > 0 && d < sweep) cuts[n++] = d;
    }
    // At most four cuts: an insertion sort (std::sort here trips a false -Warray-bounds in GCC 12).
    for (int i = 2; i < n; ++i)
        for (int j = i; j > 1 && cuts[j - 1] > cuts[j]; --j) std::swap(cuts[j - 1], cuts[j]);
    // Goes in after the sort, since every corner kept is smaller than the sweep.
    cuts[n++] = sweep;

    auto edgePoint = [&](float along) {
        float a = start + dir * along;
        float cx = std::cos(a), sy = std::sin(a);
        // The ray leaves through whichever side it meets first, hence the smaller distance. A ray
        // almost parallel to a pair of sides gets a huge distance to them instead of a division by
        // nearly zero.
        float t = std::min(std::fabs(cx) > 1e-6f ? hw / std::fabs(cx) : 1e30f,
                           std::fabs(sy) > 1e-6f ? hh / std::fabs(sy) : 1e30f);
        return Vector2{c.x + cx * t, c.y + sy * t};
    };
    auto uvOf = [&](Vector2 p) {
        // Maps by position within the full rectangle, so the picture stays still as the fill
        // grows. The early return for empty sizes keeps the divisors above zero.
        return Vector2{uv.x + (p.x - r.x) / r.width * uv.width, uv.y + (p.y - r.y) / r.height * uv.height};
    };
    for (int i = 0; i + 1 < n; ++i) {
        Vector2 a = edgePoint(cuts[i]), b = edgePoint(cuts[i + 1]);
        // Triangles as quads with a repeated corner; kept counter-clockwise for either direction.
        const Vector2 local[4] = {c, dir < 0 ? b : a, dir < 0 ? a : b, dir < 0 ? a : b};
        const Vector2 uvs[4] = {uvOf(local[0]), uvOf(local[1]), uvOf(local[2]), uvOf(local[3])};
        EmitQuad(out, context, local, uvs, color, sprite.texture.get());
    }
}

}  // namespace Engine
