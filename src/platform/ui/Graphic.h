#pragma once
// Base of everything a canvas draws (images, text labels). A graphic fills its RectTransform and
// can be a raycast target: the topmost target under a finger receives the pointer events.
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/render/Batch2D.h"
#include "platform/ui/UiRect.h"

namespace Engine {

class RectTransform;
class Texture;
class UiBatcher;

// What the draw pass knows about one element when it asks its graphic for quads.
struct GraphicContext {
    const Matrix4x4* toScreen = nullptr;  // element local space (canvas units) to screen pixels
    Rect rect;                            // the element's local rectangle
    float alpha = 1;                      // canvas groups above, multiplied
    float canvasScale = 1;                // screen pixels per canvas unit
};

class Graphic : public Behaviour {
public:
    bool raycastTarget = true;  // false: fingers pass through to what lies below

    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    // Multiplied into the colour by controls (pressed and disabled tints) without touching color().
    Color tint() const { return tint_; }
    void SetTint(Color c) { tint_ = c; }

    RectTransform& rectTransform();

    // Canvas units; a negative axis means "no opinion" (the layout keeps the current size there).
    virtual Vector2 PreferredSize() { return {-1, -1}; }
    // Appends the graphic's quads. Called once per frame while it is visible.
    virtual void Populate(UiBatcher& out, const GraphicContext& context) = 0;

    void Awake() override;

protected:
    Color FinalColor(const GraphicContext& context) const;
    // Appends a quad given in local space, corners bl, br, tr, tl.
    static void EmitQuad(UiBatcher& out, const GraphicContext& context, const Vector2 (&local)[4],
                         const Vector2 (&uv)[4], Color color, const Texture* texture,
                         Batch2DMode mode = Batch2DMode::Normal);
    static void EmitRect(UiBatcher& out, const GraphicContext& context, const Rect& local, const Rect& uv, Color color,
                         const Texture* texture, Batch2DMode mode = Batch2DMode::Normal);

private:
    Color color_ = Color::White();
    Color tint_ = Color::White();
};

}  // namespace Engine
