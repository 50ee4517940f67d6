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
    // Drawn with this instead while the sprite covers what is behind it fully: its texture has no
    // transparent texel and its tint no transparency. For a large backdrop, an opaque material in
    // the background queue skips the blending and depth test that cost most of its pixels.
    std::shared_ptr<Material> solidMaterial;

    Bounds bounds() const override;
    void Collect(detail::DrawList& list, const Camera& camera) override;
    // The material every sprite renderer starts with.
    static const std::shared_ptr<Material>& DefaultMaterial();
    // A backdrop's material: the sprite shader without depth test or write, drawn before the
    // opaque queue, so everything else draws over it. Solid (no blending), or blended and drawn
    // after the solid ones (a backdrop fading in over another).
    static std::shared_ptr<Material> MakeBackdropMaterial(bool blended = false);
};

}  // namespace Engine
