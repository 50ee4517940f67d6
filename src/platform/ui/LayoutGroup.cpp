/*
 * Shared helpers for the concrete layout groups: measuring an element, deciding whether it counts,
 * and placing it. Measuring can recurse, because a nested group answers through its own Preferred.
 */
#include "platform/ui/LayoutGroup.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"

namespace Engine {

// Each axis is settled separately: a negative value means no answer yet, and a LayoutElement has
// the last word with any value of zero or more.
Vector2 LayoutGroup::PreferredSizeOf(RectTransform& element) {
    const auto& parts = element.parts();
    Vector2 p{-1, -1};
    if (LayoutGroup* group = parts.layout.Get(); group && group->enabled)
        p = group->Preferred(element);
    else if (Graphic* graphic = parts.graphic.Get(); graphic && graphic->isActiveAndEnabled())
        p = graphic->PreferredSize();
    // No opinion on an axis: the fixed size for a point anchor, else the current size.
    if (p.x < 0) p.x = element.anchorMin().x == element.anchorMax().x ? element.sizeDelta().x : element.rect().width;
    if (p.y < 0) p.y = element.anchorMin().y == element.anchorMax().y ? element.sizeDelta().y : element.rect().height;
    if (const LayoutElement* e = parts.element.Get()) {
        if (e->preferredWidth >= 0) p.x = e->preferredWidth;
        if (e->preferredHeight >= 0) p.y = e->preferredHeight;
    }
    return p;
}

bool LayoutGroup::Participates(RectTransform& child) {
    const GameObject& object = child.gameObject();
    if (!object.activeInHierarchy() || object.IsDestroying()) return false;
    const LayoutElement* e = child.parts().element.Get();
    return !e || !e->ignoreLayout;
}

// Layout counts down from the top while anchored y points up, hence the minus signs. A 100 x 40
// child with a centred pivot at left 10, top 20 gets position (60, -40).
void LayoutGroup::PlaceChild(RectTransform& child, float left, float top, Vector2 size) {
    child.SetAnchors({0, 1}, {0, 1});
    child.SetSizeDelta(size);
    Vector2 pivot = child.pivot();
    child.SetAnchoredPosition({left + pivot.x * size.x, -top - (1 - pivot.y) * size.y});
}

Vector2 LayoutGroup::AlignmentFraction(TextAnchor anchor) {
    // Relies on the enum's row-by-row order: MiddleRight is 5, so column 2, row 1, giving (1,
    // 0.5).
    int i = static_cast<int>(anchor);
    const int column = i % 3, row = i / 3;  // of the 3 x 3 anchor grid
    return {static_cast<float>(column) * 0.5f, static_cast<float>(row) * 0.5f};
}

}  // namespace Engine
