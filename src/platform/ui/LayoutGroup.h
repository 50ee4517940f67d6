#pragma once
// Base of the layout groups: places the active children of the element inside its padded rectangle.
// Children are anchored to the parent's top-left corner and keep their own pivot.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/ui/UiRect.h"

namespace Engine {

class RectTransform;

enum class TextAnchor : std::uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;  // canvas units
};

class LayoutGroup : public Component {
public:
    Padding padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool enabled = true;

    // Sets the children's anchors, positions and (where the group controls them) sizes.
    virtual void Arrange(RectTransform& self) = 0;
    // The size the children need, padding included.
    virtual Vector2 Preferred(RectTransform& self) = 0;

    // An element's preferred size: its LayoutElement, its own group, its graphic, then its size.
    static Vector2 PreferredSizeOf(RectTransform& element);
    // Whether a child takes part in its parent's layout.
    static bool Participates(RectTransform& child);

protected:
    // Puts the child's top-left corner at (left, top) below the parent's top-left, at this size.
    static void PlaceChild(RectTransform& child, float left, float top, Vector2 size);
    // 0, 0.5 or 1 along x and y of the alignment (y measured downwards from the top).
    static Vector2 AlignmentFraction(TextAnchor anchor);
};

}  // namespace Engine
