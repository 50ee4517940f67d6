/*
 * Gives graphics their shared path from local rectangles to batched screen quads. EmitRect turns a
 * rectangle into four corners and passes them to EmitQuad, which transforms them to screen pixels
 * and adds the quad to the batcher.
 */
#include "platform/ui/Graphic.h"

#include "platform/ui/RectTransform.h"
#include "platform/ui/UiBatcher.h"

namespace Engine {

RectTransform& Graphic::rectTransform() { return RectTransform::Ensure(gameObject()); }

void Graphic::Awake() { RectTransform::Ensure(gameObject()); }

// Factors multiply: an alpha of 0.8 after the tint, under groups at 0.5, draws at 0.4.
Color Graphic::FinalColor(const GraphicContext& context) const {
    Color c = color_ * tint_;
    c.a *= context.alpha;
    return c;
}

void Graphic::EmitQuad(UiBatcher& out, const GraphicContext& context, const Vector2 (&local)[4], const Vector2 (&uv)[4],
                       Color color, const Texture* texture, Batch2DMode mode) {
    Quad2D quad;
    // Dereferenced unchecked, so the draw pass must set toScreen, which is null by default.
    const Matrix4x4& m = *context.toScreen;
    for (int i = 0; i < 4; ++i) {
        quad.corners[i] = Vector2(m.MultiplyPoint3x4(Vector3(local[i])));
        quad.uv[i] = uv[i];
    }
    quad.color = color;
    out.Add(texture, mode, quad);
}

void Graphic::EmitRect(UiBatcher& out, const GraphicContext& context, const Rect& local, const Rect& uv, Color color,
                       const Texture* texture, Batch2DMode mode) {
    // Empty rectangles are dropped here, so callers may pass collapsed pieces, such as the
    // zero-width slices of a bordered image.
    if (local.width <= 0 || local.height <= 0) return;
    const Vector2 corners[4] = {{local.xMin(), local.yMin()},
                                {local.xMax(), local.yMin()},
                                {local.xMax(), local.yMax()},
                                {local.xMin(), local.yMax()}};
    const Vector2 uvs[4] = {
        {uv.xMin(), uv.yMin()}, {uv.xMax(), uv.yMin()}, {uv.xMax(), uv.yMax()}, {uv.xMin(), uv.yMax()}};
    EmitQuad(out, context, corners, uvs, color, texture, mode);
}

}  // namespace Engine
