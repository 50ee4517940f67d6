#pragma once
// Draws a sprite in its object's xy plane, tinted by `color`. Uses the built-in "Sprite" material
// unless given another. Sprites are transparent: drawn back to front, and consecutive sprites of
// one texture and material are one draw call.
#include <memory>

#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

namespace Engine {

class SpriteRenderer final : public Renderer {
public:
    SpriteRenderer();

    std::shared_ptr<Sprite> sprite;
    bool flipX = false;
    bool flipY = false;

    Bounds bounds() const override;
    void Collect(detail::DrawList& list, const Camera& camera) override;
    // The material every sprite renderer starts with.
    static const std::shared_ptr<Material>& DefaultMaterial();
};

}  // namespace Engine
