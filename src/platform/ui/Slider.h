#pragma once
// A value between minValue and maxValue set by pressing or dragging along the slider. The fill
// rectangle's right edge and the handle follow the value (both are anchored by fraction).
#include "platform/core/Event.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace Engine {

class Slider final : public Selectable, public IInitializePotentialDragHandler, public IDragHandler {
public:
    enum class Direction { LeftToRight, BottomToTop };

    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;  // the value snaps to integers
    Direction direction = Direction::LeftToRight;
    Handle<RectTransform> fillRect;    // stretched from the start to the value
    Handle<RectTransform> handleRect;  // its parent is the area a finger slides over (else the slider)
    Event<float> onValueChanged;

    Slider() { pressedScale = 1; }  // a track that shrinks under the finger would move the value

    float value() const { return value_; }
    void SetValue(float v);  // clamps, snaps, raises onValueChanged on a change
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * t); }

    void OnPointerDown(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEnable() override;

private:
    float Clean(float v) const;
    void FollowPointer(const PointerEventData& data);
    void ShowValue();
    float value_ = 0;
};

}  // namespace Engine
