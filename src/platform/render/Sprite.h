#pragma once
// A rectangle of a texture with a pivot, sized in world units by pixels per unit.
#include <memory>
#include <string>

#include "platform/core/Math.h"

namespace Engine {

class Texture;

struct SpriteRect {
    float x = 0, y = 0, width = 0, height = 0;  // texture pixels, origin bottom-left
};

class Sprite {
public:
    // rect defaults to the whole texture; pivot (0.5, 0.5) is the centre.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<const Texture> texture, SpriteRect rect = {},
                                          Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f);

    std::string name;
    std::shared_ptr<const Texture> texture;
    SpriteRect rect;
    Vector2 pivot{0.5f, 0.5f};  // normalised within rect
    float pixelsPerUnit = 100.0f;

    Vector2 size() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }  // world units
    // Texture coordinates of the rect: min (bottom-left) and max (top-right).
    Vector2 uvMin() const;
    Vector2 uvMax() const;
};

}  // namespace Engine
