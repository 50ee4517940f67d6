/*
 * Works out a sprite's size and UV rectangle from its optional pixel rectangle, falling back to
 * the whole texture when that is empty.
 */
#include "platform/ui/UiSprite.h"

#include "platform/render/Texture.h"

namespace Engine {

Vector2 UiSprite::size() const {
    if (pixels.width > 0 && pixels.height > 0) return pixels.size();
    if (!texture) return {};
    return {static_cast<float>(texture->width()), static_cast<float>(texture->height())};
}

Rect UiSprite::uv() const {
    // Leaving early also avoids using a null texture. Otherwise, pixel x 16 in a texture 64 wide
    // becomes u 0.25.
    if (!texture || pixels.width <= 0 || pixels.height <= 0) return {0, 0, 1, 1};
    float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
    return {pixels.x / w, pixels.y / h, pixels.width / w, pixels.height / h};
}

UiSprite UiSprite::FromTexture(std::shared_ptr<Texture> texture, Vector4 border) {
    UiSprite sprite;
    sprite.texture = std::move(texture);
    sprite.border = border;
    return sprite;
}

}  // namespace Engine
