#pragma once
// A picture for UI images: a texture, the pixel rectangle it occupies, 9-slice borders and a pivot.
// Texture rows go up in v (row 0 at the bottom), so the rectangle's origin is its bottom-left.
#include <memory>

#include "platform/core/Math.h"
#include "platform/ui/UiRect.h"

namespace Engine {

class Texture;

struct UiSprite {
    std::shared_ptr<Texture> texture;  // null: plain white
    Rect pixels{};                     // in the texture; empty means the whole texture
    Vector4 border{};                  // 9-slice insets in pixels: x left, y bottom, z right, w top
    Vector2 pivot{0.5f, 0.5f};

    // Size in pixels (the texture's when `pixels` is empty; 0 without a texture).
    Vector2 size() const;
    // UV rectangle: x, y the bottom-left, width, height.
    Rect uv() const;
    bool hasBorder() const { return border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0; }

    static UiSprite FromTexture(std::shared_ptr<Texture> texture, Vector4 border = {});
};

}  // namespace Engine
