/*
 * Turns a sprite into one world-space quad and hands it to the draw list. Collect derives the
 * corners from the pivot and the sprite's world size, then picks the material by whether the
 * result is fully opaque. The bounds come from the same pivot and size, so they must change
 * together.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/render/DrawList.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"

namespace Engine {

SpriteRenderer::SpriteRenderer() { sharedMaterial = DefaultMaterial(); }

const std::shared_ptr<Material>& SpriteRenderer::DefaultMaterial() {
    // Built on the first call and shared, so a change to this material shows in every renderer
    // still using it.
    static const std::shared_ptr<Material> material = [] {
        auto m = Material::Create("Sprite");
        m->SetTransparent(BlendMode::Alpha);
        m->state.cull = CullMode::Off;
        return m;
    }();
    return material;
}

std::shared_ptr<Material> SpriteRenderer::MakeBackdropMaterial(bool blended) {
    auto m = Material::Create("Sprite");
    m->state = {blended ? BlendMode::Alpha : BlendMode::Opaque, false, false, CullMode::Off};
    m->renderQueue = RenderQueue::Background + (blended ? 1 : 0);
    return m;
}

Bounds SpriteRenderer::bounds() const {
    if (!sprite) return {transform().position(), {}};
    const Vector2 size = sprite->size();
    // The pivot sits at the local origin: pivot (0, 0) and size 2 by 1 put the centre at (1, 0.5).
    const Vector3 centre{(0.5f - sprite->pivot.x) * size.x, (0.5f - sprite->pivot.y) * size.y, 0};
    return Bounds{centre, {size.x * 0.5f, size.y * 0.5f, 0.01f}}.Transformed(transform().localToWorldMatrix());
}

void SpriteRenderer::Collect(detail::DrawList& list, const Camera& camera) {
    if (!sprite || !sharedMaterial) return;
    const Vector2 size = sprite->size();
    const float x0 = -sprite->pivot.x * size.x, y0 = -sprite->pivot.y * size.y;
    const float x1 = x0 + size.x, y1 = y0 + size.y;
    Vector2 uv0 = sprite->uvMin(), uv1 = sprite->uvMax();
    // Swapping coordinates mirrors the image within its rectangle; the corners and their winding
    // stay the same.
    if (flipX) std::swap(uv0.x, uv1.x);
    if (flipY) std::swap(uv0.y, uv1.y);
    const Matrix4x4& m = transform().localToWorldMatrix();
    const Vector3 corners[4] = {m.MultiplyPoint3x4({x0, y0, 0}), m.MultiplyPoint3x4({x1, y0, 0}),
                                m.MultiplyPoint3x4({x1, y1, 0}), m.MultiplyPoint3x4({x0, y1, 0})};
    const Vector2 uvs[4] = {uv0, {uv1.x, uv0.y}, uv1, {uv0.x, uv1.y}};
    const Color tint = sharedMaterial->color() * color;
    // The texture test comes last because it may scan all the pixels.
    const bool solid = solidMaterial && tint.a >= 1.0f && sprite->texture && sprite->texture->opaque();
    const Material& material = solid ? *solidMaterial : *sharedMaterial;
    // PushQuad takes no material or texture, so this call has to come first.
    list.AddQuads(material, sprite->texture.get(), sortingOrder, transform().position(), camera);
    list.PushQuad(corners, uvs, tint);
}

}  // namespace Engine
