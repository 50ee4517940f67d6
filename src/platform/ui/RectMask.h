#pragma once
// Clips the element's children (drawing and pointer hits) to its rectangle on screen.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/UiRect.h"

namespace Engine {

class RectTransform;

class RectMask final : public Component {
public:
    bool enabled = true;
    // Optional: the children show only below this element's bottom edge, as content does that
    // scrolls under a bar pinned over it. Best a fixed element: a moving one is read as it was
    // last laid out.
    Handle<RectTransform> below;

    // The clip of the children on screen, for the element's own rectangle.
    Rect ClipOf(const RectTransform& own) const;
};

}  // namespace Engine
