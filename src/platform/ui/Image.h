#pragma once
// A sprite in a rectangle: stretched, 9-sliced or partly filled (progress bars, radial timers).
#include "platform/ui/Graphic.h"
#include "platform/ui/UiSprite.h"

namespace Engine {

class Image final : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // fillOrigin: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial360 0 bottom, 1 right, 2 top, 3 left.

    UiSprite sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;  // Simple and Filled: keep the sprite's shape inside the rectangle
    bool fillCenter = true;       // Sliced: draw the middle cell
    float borderScale = 1;        // Sliced: canvas units per border pixel of the sprite

    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount) { fillAmount_ = Mathf::Clamp01(amount); }

    Vector2 PreferredSize() override;
    void Populate(UiBatcher& out, const GraphicContext& context) override;

private:
    Rect DrawRect(const Rect& rect) const;
    void PopulateSliced(UiBatcher& out, const GraphicContext& context, Color color);
    void PopulateFilled(UiBatcher& out, const GraphicContext& context, Color color);
    void PopulateRadial(UiBatcher& out, const GraphicContext& context, const Rect& r, const Rect& uv, Color color);

    float fillAmount_ = 1;
};

}  // namespace Engine
