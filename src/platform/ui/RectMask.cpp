/*
 * Computes the on-screen clip, lowering its top to the bottom of the `below` element; the height
 * stops at zero when nothing remains.
 */
#include "platform/ui/RectMask.h"

#include <algorithm>

#include "platform/ui/RectTransform.h"

namespace Engine {

Rect RectMask::ClipOf(const RectTransform& own) const {
    Rect clip = own.ScreenRect();
    if (const RectTransform* edge = below.Get()) {
        const float top = std::min(clip.yMax(), edge->ScreenRect().yMin());
        clip.height = std::max(0.0f, top - clip.y);
    }
    return clip;
}

}  // namespace Engine
