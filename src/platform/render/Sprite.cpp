/*
 * Creates sprites and maps their pixel rectangles to texture coordinates.
 */
#include "platform/render/Sprite.h"

#include "platform/render/Texture.h"

namespace Engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<const Texture> texture, SpriteRect rect, Vector2 pivot,
                                       float pixelsPerUnit) {
    auto s = std::make_shared<Sprite>();
    // A rectangle without area stands for the whole texture; without a texture it stays as given.
    if (texture && (rect.width <= 0 || rect.height <= 0))
        rect = {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    s->texture = std::move(texture);
    s->rect = rect;
    s->pivot = pivot;
    // A positive value here keeps size() from dividing by zero.
    s->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
    return s;
}

Vector2 Sprite::uvMin() const {
    if (!texture) return {0, 0};
    // An x of 64 in a texture 256 wide gives 0.25.
    return {rect.x / texture->width(), rect.y / texture->height()};
}

Vector2 Sprite::uvMax() const {
    if (!texture) return {1, 1};
    return {(rect.x + rect.width) / texture->width(), (rect.y + rect.height) / texture->height()};
}

}  // namespace Engine
