/*
 * Computes the play scene's pictures pixel by pixel. Each builder fills a Canvas: it maps pixel
 * centres to coordinates, turns them into coverage or colour, and lays the result down through
 * Over; Make then packs everything into an RGBA8 texture. Row 0 is the bottom of the picture,
 * which is why DotText flips its glyph rows. Nothing is cached here, so each call repeats the
 * whole computation, and a caller that wants to share a picture must keep the pointer.
 */
#include "level/visual/ProceduralArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <vector>

#include "platform/render/Texture.h"
#include "player/BallData.h"

namespace Tonvale {

using Engine::Texture;
using Engine::TextureFormat;
using Engine::Mathf::Clamp01;

namespace {

constexpr float kPi = 3.14159265f;

// Holds r, g and b premultiplied by a, and starts fully transparent. w and h must stay declared
// before the vectors, whose initialisers call size().
struct Canvas {
    int w, h;
    std::vector<float> r, g, b, a;
    Canvas(int width, int height) : w(width), h(height), r(size()), g(size()), b(size()), a(size()) {}
    size_t size() const { return static_cast<size_t>(w) * static_cast<size_t>(h); }
    // Blends the new layer over what is there: half-opaque white laid twice gives alpha 0.5 + 0.5
    // * 0.5 = 0.75. Positions outside the picture are ignored.
    void Over(int x, int y, float cr, float cg, float cb, float ca) {
        if (x < 0 || y < 0 || x >= w || y >= h || ca <= 0) return;
        const size_t i = static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x);
        const float keep = 1 - ca;
        r[i] = cr * ca + r[i] * keep;
        g[i] = cg * ca + g[i] * keep;
        b[i] = cb * ca + b[i] * keep;
        a[i] = ca + a[i] * keep;
    }
    std::shared_ptr<Texture> Make() const {
        std::vector<uint8_t> px(size() * 4);
        for (size_t i = 0; i < size(); ++i) {
            // Stored unpremultiplied.
            const float al = Clamp01(a[i]);
            // An untouched pixel has alpha 0 and becomes transparent black instead of dividing by
            // zero.
            const float inv = al > 0 ? 1 / al : 0;
            px[i * 4 + 0] = static_cast<uint8_t>(Clamp01(r[i] * inv) * 255 + 0.5f);
            px[i * 4 + 1] = static_cast<uint8_t>(Clamp01(g[i] * inv) * 255 + 0.5f);
            px[i * 4 + 2] = static_cast<uint8_t>(Clamp01(b[i] * inv) * 255 + 0.5f);
            px[i * 4 + 3] = static_cast<uint8_t>(al * 255 + 0.5f);
        }
        return Texture::FromPixels(w, h, TextureFormat::RGBA8, px.data());
    }
};

// Eases from 0 at edge0 to 1 at edge1; the two must differ. The builders use it as 1 - Smooth,
// which is full up to edge0 and gone from edge1 on.
float Smooth(float edge0, float edge1, float x) {
    const float t = Clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3 - 2 * t);
}

// 5 × 7 glyphs, top row first, '#' lit.
const std::map<char, std::array<const char*, 7>>& Glyphs() {
    // Built on first use and then kept. DotText reads seven rows of five characters, so a new
    // glyph must have exactly that shape.
    static const std::map<char, std::array<const char*, 7>> glyphs = {
        {'0', {" ### ", "#   #", "#  ##", "# # #", "##  #", "#   #", " ### "}},
        {'1', {"  #  ", " ##  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
        {'2', {" ### ", "#   #", "    #", "   # ", "  #  ", " #   ", "#####"}},
        {'3', {"#####", "   # ", "  #  ", "   # ", "    #", "#   #", " ### "}},
        {'4', {"   # ", "  ## ", " # # ", "#  # ", "#####", "   # ", "   # "}},
        {'5', {"#####", "#    ", "#### ", "    #", "    #", "#   #", " ### "}},
        {'6', {"  ## ", " #   ", "#    ", "#### ", "#   #", "#   #", " ### "}},
        {'7', {"#####", "    #", "   # ", "  #  ", " #   ", " #   ", " #   "}},
        {'8', {" ### ", "#   #", "#   #", " ### ", "#   #", "#   #", " ### "}},
        {'9', {" ### ", "#   #", "#   #", " ####", "    #", "   # ", " ##  "}},
        {'%', {"##   ", "##  #", "   # ", "  #  ", " #   ", "#  ##", "   ##"}},
        {'x', {"     ", "     ", "#   #", " # # ", "  #  ", " # # ", "#   #"}},
        {'!', {"  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "     ", "  #  "}},
        {'C', {" ### ", "#   #", "#    ", "#    ", "#    ", "#   #", " ### "}},
        {'D', {"#### ", "#   #", "#   #", "#   #", "#   #", "#   #", "#### "}},
        {'E', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#####"}},
        {'F', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#    "}},
        {'G', {" ### ", "#   #", "#    ", "# ###", "#   #", "#   #", " ####"}},
        {'O', {" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
        {'P', {"#### ", "#   #", "#   #", "#### ", "#    ", "#    ", "#    "}},
        {'R', {"#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"}},
        {'T', {"#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  "}},
    };
    return glyphs;
}

}  // namespace

// Alpha reaches zero at distance 1, the middle of each side, so the corners stay empty. Halfway
// out, sharpness 2 leaves 0.25 and sharpness 4 leaves 0.0625.
std::shared_ptr<Texture> ProceduralArt::Glow(int size, float sharpness) {
    Canvas c(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = (x + 0.5f) / size * 2 - 1, dy = (y + 0.5f) / size * 2 - 1;
            const float d = std::sqrt(dx * dx + dy * dy);
            c.Over(x, y, 1, 1, 1, std::pow(Clamp01(1 - d), sharpness));
        }
    return c.Make();
}

std::shared_ptr<Texture> ProceduralArt::Star(int size) {
    Canvas c(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = (x + 0.5f) / size * 2 - 1, dy = (y + 0.5f) / size * 2 - 1;
            const float d = std::sqrt(dx * dx + dy * dy);
            const float angle = std::atan2(dx, dy);  // point up
            // Radius of a five-pointed star at this angle: between inner and outer radius.
            const float sector = std::fmod(angle + kPi * 2 + kPi / 5, kPi * 2 / 5) - kPi / 5;
            // sector is the angle from the nearest tip, -36 to 36 degrees; the full turn added to
            // it keeps fmod's argument positive. At a tip the cosine is 1 and edge is 0.86; midway
            // between tips it is 0 and edge is 0.47.
            const float edge = 0.78f * (0.5f + 0.5f * std::pow(std::cos(sector * 2.5f), 4.0f)) + 0.08f;
            const float body = 1 - Smooth(edge - 0.04f, edge, d);
            const float halo = std::pow(Clamp01(1 - d), 3.0f) * 0.6f;
            c.Over(x, y, 1, 1, 1, halo);
            c.Over(x, y, 1, 1, 0.95f, body);
        }
    return c.Make();
}

std::shared_ptr<Texture> ProceduralArt::GemFace(int size) {
    Canvas c(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = (x + 0.5f) / size * 2 - 1, dy = (y + 0.5f) / size * 2 - 1;
            // A weighted diamond distance: the outline reaches 0.86 up and down but only about
            // 0.64 sideways (0.86 / 1.35).
            const float m = std::fabs(dx) * 1.35f + std::fabs(dy);
            const float body = 1 - Smooth(0.82f, 0.86f, m);
            // Diagonally opposite quarters share a shade, which makes the four facets; the
            // highlight below sits up and to the left.
            const float facet = (dx > 0) == (dy > 0) ? 1.0f : 0.72f;
            const float shine = std::pow(Clamp01(1 - std::hypot(dx + 0.25f, dy - 0.3f) * 2.2f), 2.0f);
            c.Over(x, y, 1, 1, 1, std::pow(Clamp01(1 - std::hypot(dx, dy)), 3.0f) * 0.5f);
            const float v = std::min(1.0f, facet * 0.85f + shine);
            c.Over(x, y, v, v, v, body);
        }
    return c.Make();
}

std::shared_ptr<Texture> ProceduralArt::TileSkin(int kind, int size) {
    Canvas c(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float u = (x + 0.5f) / size * 2 - 1, v = (y + 0.5f) / size * 2 - 1;
            // Strokes are merged with max, so alpha does not build up where they cross.
            float a = 0;
            // A glowing rim on every skin.
            const float box = std::max(std::fabs(u), std::fabs(v));
            // box is constant along a square around the centre, so this draws a square line at
            // 0.86 that fades out 0.08 to either side.
            a = std::max(a, 1 - Smooth(0.0f, 0.08f, std::fabs(box - 0.86f)));
            // Kinds past the last wrap round: 3 gives the frame and 4 the diamond. A negative
            // remainder, as from -1, falls to default.
            switch (kind % TileSkinCount) {
                case 0: a = std::max(a, 0.35f * (1 - Smooth(0.0f, 0.06f, std::fabs(box - 0.55f)))); break;
                case 1: {
                    const float m = std::fabs(u) + std::fabs(v);
                    a = std::max(a, 0.8f * (1 - Smooth(0.0f, 0.07f, std::fabs(m - 0.5f))));
                    break;
                }
                default: {
                    // v goes down to -1, so adding 2 keeps fmod's argument positive. The lines
                    // repeat every 0.5 and are brightest at remainder 0.25.
                    const float chevron = std::fmod(v + std::fabs(u) * 0.8f + 2, 0.5f);
                    a = std::max(a, box < 0.7f ? 0.45f * (1 - Smooth(0.0f, 0.06f, std::fabs(chevron - 0.25f))) : 0.0f);
                    break;
                }
            }
            a = std::max(a, 0.1f * (1 - box));
            c.Over(x, y, 1, 1, 1, Clamp01(a));
        }
    return c.Make();
}

std::shared_ptr<Texture> ProceduralArt::HazardFace(int size) {
    Canvas c(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float u = (x + 0.5f) / size * 2 - 1, v = (y + 0.5f) / size * 2 - 1;
            const float box = std::max(std::fabs(u), std::fabs(v));
            float a = 1 - Smooth(0.0f, 0.08f, std::fabs(box - 0.86f));  // the rim
            // Stripes across the face, fainter than the cross.
            const float stripe = std::fmod(u + v + 4, 0.5f);
            // The stripes run just under the rim's inner edge at 0.78, while the cross stops at
            // 0.66 and stays clear of it.
            if (box < 0.8f) a = std::max(a, 0.4f * (1 - Smooth(0.08f, 0.12f, std::fabs(stripe - 0.25f))));
            // The cross: distance to either diagonal.
            const float cross = std::min(std::fabs(u - v), std::fabs(u + v)) * 0.7071f;
            // The factor 0.7071 makes cross a perpendicular distance: at (0.5, 0.4) it is 0.07,
            // within the solid bar, and at (0.5, 0.3) it is 0.14, past the faded edge.
            if (box < 0.66f) a = std::max(a, 1 - Smooth(0.09f, 0.13f, cross));
            c.Over(x, y, 1, 1, 1, Clamp01(a));
        }
    return c.Make();
}

// Picks for each pixel a mix of the look's two colours. A pattern name outside the chain gets the
// last branch, a thin belt at 60 % of the second colour. u runs once round the ball, so a pattern
// that repeats a whole number of times in u, such as the 8 stripes, meets itself at the seam.
std::shared_ptr<Texture> ProceduralArt::BallSurface(const BallLook& look) {
    const int w = 256, h = 128;
    Canvas c(w, h);
    const Engine::Color base = look.baseColor, second = look.secondColor;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float u = (x + 0.5f) / w, v = (y + 0.5f) / h;  // v: south to north pole
            float mix = 0;                                       // 0 base, 1 second
            // At u = 0.3, v = 0.6 checker adds 2 + 2, even, so the base colour shows; disco cell
            // (1, 0) gives 7 % 5 = 2, a mix of 0.5. The disc of "eight" doubles its u offset
            // because u spans 360 degrees and v only 180.
            const std::string& p = look.pattern;
            if (p == "striped")
                mix = std::fmod(u * 8, 1.0f) < 0.5f ? 1.0f : 0.0f;
            else if (p == "checker")
                mix = (static_cast<int>(u * 8) + static_cast<int>(v * 4)) % 2 ? 1.0f : 0.0f;
            else if (p == "planet")
                mix = 0.5f + 0.5f * std::sin(v * 28 + std::sin(u * kPi * 6) * 0.8f);
            else if (p == "metallic")
                mix = std::fabs(v - 0.5f) < 0.12f ? 1.0f : 0.0f;
            else if (p == "core" || p == "lava")
                mix = std::pow(0.5f + 0.5f * std::sin(u * 40 + std::sin(v * 23) * 3) * std::sin(v * 31 + u * 7), 6.0f);
            else if (p == "eight")
                mix = std::hypot((u - 0.25f) * 2, v - 0.5f) < 0.2f ? 1.0f : 0.0f;
            else if (p == "wire")
                mix = (std::fmod(u * 12, 1.0f) < 0.08f || std::fmod(v * 6, 1.0f) < 0.08f) ? 1.0f : 0.0f;
            else if (p == "disco" || p == "crystal")
                mix = ((static_cast<int>(u * 24) * 7 + static_cast<int>(v * 12) * 13) % 5) / 4.0f;
            else if (p == "galaxy" || p == "ice")
                mix = std::pow(std::fabs(std::sin(u * 17 + v * 11) * std::sin(v * 23 - u * 5)), 8.0f);
            else
                mix = std::fabs(v - 0.5f) < 0.04f ? 0.6f : 0.0f;
            const Engine::Color col = Engine::Color::Lerp(base, second, mix);
            c.Over(x, y, col.r, col.g, col.b, 1);
        }
    return c.Make();
}

// Marks the lit cells of a grid, then shades each pixel by its distance to those nearby. "20%"
// needs 3 * 6 - 1 + 4 = 21 columns and 11 rows, so 210 × 110 pixels at dot 10. dot must be
// positive.
std::shared_ptr<Texture> ProceduralArt::DotText(std::string_view text, int dot) {
    const int glyphW = 6, glyphH = 7, pad = 2;
    const int cols = static_cast<int>(text.size()) * glyphW - 1 + pad * 2;
    const int rows = glyphH + pad * 2;
    const int w = cols * dot, h = rows * dot;
    Canvas c(w, h);
    std::vector<float> lit(static_cast<size_t>(cols) * static_cast<size_t>(rows), 0);
    for (size_t i = 0; i < text.size(); ++i) {
        auto it = Glyphs().find(text[i]);
        // A character without a glyph, such as a space, still takes up its six columns, since
        // positions come from i.
        if (it == Glyphs().end()) continue;
        // Glyph rows run from the top, grid rows from the bottom: gy 0 lands in row 8 and gy 6 in
        // row 2.
        for (int gy = 0; gy < glyphH; ++gy)
            for (int gx = 0; gx < 5; ++gx)
                if (it->second[static_cast<size_t>(gy)][gx] == '#')
                    lit[static_cast<size_t>((rows - 1 - pad - gy) * cols + pad + static_cast<int>(i) * glyphW + gx)] =
                        1;
    }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float fx = (x + 0.5f) / dot, fy = (y + 0.5f) / dot;
            float glow = 0, body = 0;
            const int cx = static_cast<int>(fx), cy = static_cast<int>(fy);
            // Two cells each way are enough: a centre three cells off is over 2.5 away, past the
            // glow's reach of 2.2. A wider glow needs a wider search.
            for (int oy = -2; oy <= 2; ++oy)
                for (int ox = -2; ox <= 2; ++ox) {
                    const int gx = cx + ox, gy = cy + oy;
                    if (gx < 0 || gy < 0 || gx >= cols || gy >= rows) continue;
                    if (lit[static_cast<size_t>(gy * cols + gx)] == 0) continue;
                    const float d = std::hypot(fx - (gx + 0.5f), fy - (gy + 0.5f));
                    // Distances are in cells, so a radius of 0.5 lets neighbouring dots just
                    // touch.
                    body = std::max(body, 1 - Smooth(0.38f, 0.5f, d));
                    glow = std::max(glow, std::pow(Clamp01(1 - d / 2.2f), 2.0f) * 0.55f);
                }
            c.Over(x, y, 1, 1, 1, glow);
            c.Over(x, y, 1, 1, 1, body);
        }
    return c.Make();
}

std::shared_ptr<Texture> ProceduralArt::Ribbon(int width, int height) {
    Canvas c(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const float u = (x + 0.5f) / width * 2 - 1, v = (y + 0.5f) / height * 2 - 1;
            const float a = (1 - Smooth(0.55f, 1.0f, std::fabs(u))) * (1 - Smooth(0.6f, 1.0f, std::fabs(v)));
            // Two thin lines at 0.62 above and below the middle; they start fading at 0.3 of the
            // half-width, sooner than the band does.
            const float line = (1 - Smooth(0.0f, 0.05f, std::fabs(std::fabs(v) - 0.62f))) *
                               (1 - Smooth(0.3f, 1.0f, std::fabs(u)));
            c.Over(x, y, 1, 1, 1, a * 0.55f);
            c.Over(x, y, 1, 1, 1, line);
        }
    return c.Make();
}

}  // namespace Tonvale
