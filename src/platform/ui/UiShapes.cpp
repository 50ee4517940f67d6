/*
 * Rasterises shapes into small textures and shares them through one map. Each shape function packs
 * its parameters into a key and passes Cached a builder, which runs only on a miss. Apart from the
 * gradient, which fills its own pixels, the builders give Make a function from a centred position
 * to alpha. The sprites returned hold the texture by shared pointer, so they stay usable after
 * Clear.
 */
#include "platform/ui/UiShapes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <tuple>
#include <vector>

#include "platform/render/Texture.h"

namespace Engine {

namespace {

using Key = std::tuple<int, int, int, uint32_t, uint32_t>;

std::map<Key, UiSprite>& Cache() {
    static std::map<Key, UiSprite> cache;
    return cache;
}

// Signed distance from p to a rounded rectangle of half-size h and corner radius r (negative inside).
float RoundedBoxDistance(float px, float py, float hx, float hy, float r) {
    // q is the offset from the corner circle's centre, folded into one quadrant. With half-size 9
    // and radius 8, the point (9, 0) gives q = (8, -1), and 8 + 0 - 8 = 0 puts it on the edge.
    float qx = std::fabs(px) - (hx - r), qy = std::fabs(py) - (hy - r);
    float outside = std::sqrt(std::max(qx, 0.0f) * std::max(qx, 0.0f) + std::max(qy, 0.0f) * std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - r;
}

// A white texture whose alpha is coverage(distance to the shape's edge) for every pixel centre.
UiSprite Make(int size, float border, const std::function<float(float, float)>& alphaAt) {
    std::vector<uint8_t> pixels(static_cast<size_t>(size) * size * 4);
    const float half = size * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Sampling at pixel centres keeps the shape symmetric: for size 20, x runs from -9.5
            // to 9.5.
            float a = Mathf::Clamp01(alphaAt(x + 0.5f - half, y + 0.5f - half));
            uint8_t* p = &pixels[(static_cast<size_t>(y) * size + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<uint8_t>(std::lround(a * 255));
        }
    UiSprite sprite = UiSprite::FromTexture(Texture::FromPixels(size, size, TextureFormat::RGBA8, pixels.data()),
                                            {border, border, border, border});
    sprite.texture->SetFilter(true);
    return sprite;
}

// The key's first number tells the shapes apart, so a disc and a rounded rectangle with equal
// parameters never share an entry. Every parameter that changes the pixels must be in the key.
UiSprite Cached(Key key, const std::function<UiSprite()>& make) {
    auto& cache = Cache();
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    return cache.emplace(key, make()).first->second;
}

}  // namespace

UiSprite UiShapes::RoundedRect(int radius) {
    return Cached({0, radius, 0, 0, 0}, [radius] {
        // Radius 8 gives 20 pixels, half-size 9 and borders of 9: a clear pixel all round for the
        // soft edge, and two middle pixels to stretch.
        const int size = radius * 2 + 4;
        const float h = size * 0.5f - 1;
        return Make(size, static_cast<float>(radius + 1), [=](float x, float y) {
            return 0.5f - RoundedBoxDistance(x, y, h, h, static_cast<float>(radius));
        });
    });
}

UiSprite UiShapes::RoundedOutline(int radius, int width) {
    return Cached({1, radius, width, 0, 0}, [radius, width] {
        const int size = radius * 2 + 4;
        const float h = size * 0.5f - 1, w = static_cast<float>(width);
        return Make(size, static_cast<float>(radius + 1), [=](float x, float y) {
            float d = RoundedBoxDistance(x, y, h, h, static_cast<float>(radius));
            // The stroke lies inward from the edge. For width 2, alpha is 1 at d = -0.5 and -1.5,
            // and 0 at 0.5 and -2.5.
            return std::min(0.5f - d, 0.5f + d + w);
        });
    });
}

UiSprite UiShapes::Glow(int radius, int spread) {
    return Cached({2, radius, spread, 0, 0}, [radius, spread] {
        const int size = (radius + spread) * 2 + 4;
        // The box is the one RoundedRect uses for this radius, so the halo lines up with it.
        // Halfway through the spread, alpha is 0.5 cubed, or 0.125.
        const float h = radius + 1.0f;
        return Make(size, static_cast<float>(radius + spread + 1), [=](float x, float y) {
            float d = std::max(0.0f, RoundedBoxDistance(x, y, h, h, static_cast<float>(radius)));
            float t = 1 - d / spread;
            return t <= 0 ? 0.0f : t * t * t;  // falls off quickly near the edge, lingers further out
        });
    });
}

UiSprite UiShapes::Disc(int diameter) {
    return Cached({3, diameter, 0, 0, 0}, [diameter] {
        const int size = diameter + 2;
        const float r = diameter * 0.5f;
        return Make(size, 0, [=](float x, float y) { return r - std::sqrt(x * x + y * y) + 0.5f; });
    });
}

UiSprite UiShapes::Ring(int diameter, int width) {
    return Cached({4, diameter, width, 0, 0}, [diameter, width] {
        const int size = diameter + 2;
        const float r = diameter * 0.5f, w = static_cast<float>(width);
        return Make(size, 0, [=](float x, float y) {
            float d = std::sqrt(x * x + y * y);
            // The smaller of the outer and inner coverage leaves only the band between both
            // circles.
            return std::min(r - d + 0.5f, d - (r - w) + 0.5f);
        });
    });
}

UiSprite UiShapes::VerticalGradient(Color bottom, Color top) {
    // Colours are keyed at 8 bits a channel, so two that round down to the same bytes share a
    // texture. Channels must lie in 0 to 1 to stay within their byte.
    auto pack = [](Color c) {
        return (static_cast<uint32_t>(c.r * 255) << 24) | (static_cast<uint32_t>(c.g * 255) << 16) |
               (static_cast<uint32_t>(c.b * 255) << 8) | static_cast<uint32_t>(c.a * 255);
    };
    return Cached({5, 0, 0, pack(bottom), pack(top)}, [bottom, top] {
        constexpr int height = 256;
        std::vector<uint8_t> pixels(height * 4 * 4);
        for (int y = 0; y < height; ++y) {
            // Dividing by 255 makes the first row exactly the bottom colour and the last row the
            // top.
            Color c = Color::Lerp(bottom, top, y / (height - 1.0f));
            for (int x = 0; x < 4; ++x) {
                uint8_t* p = &pixels[(static_cast<size_t>(y) * 4 + x) * 4];
                p[0] = static_cast<uint8_t>(c.r * 255);
                p[1] = static_cast<uint8_t>(c.g * 255);
                p[2] = static_cast<uint8_t>(c.b * 255);
                p[3] = static_cast<uint8_t>(c.a * 255);
            }
        }
        UiSprite sprite = UiSprite::FromTexture(Texture::FromPixels(4, height, TextureFormat::RGBA8, pixels.data()));
        // Sample the middle columns only, so linear filtering never reaches the edge.
        sprite.pixels = {1, 0.5f, 2, height - 1.0f};
        return sprite;
    });
}

void UiShapes::Clear() { Cache().clear(); }

}  // namespace Engine
