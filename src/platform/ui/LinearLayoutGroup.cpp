/*
 * Lays children out along one axis, with the same code for rows and columns: sizes are split into
 * main and cross parts by vertical_. Preferred reports the room the children need, while Arrange
 * measures them first and then places them with the spare room shared out or used for alignment.
 * Both skip children that have no RectTransform or do not take part.
 */
#include "platform/ui/LinearLayoutGroup.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"

namespace Engine {

namespace {
// Axis helpers: "main" runs along the group, "cross" across it.
float Main(Vector2 v, bool vertical) { return vertical ? v.y : v.x; }
float Cross(Vector2 v, bool vertical) { return vertical ? v.x : v.y; }
// Inverse of Main and Cross: puts a main and cross pair back into x and y order.
Vector2 Make(float main, float cross, bool vertical) { return vertical ? Vector2{cross, main} : Vector2{main, cross}; }
}  // namespace

// The share is extra length along the group; pass one passes 0 to measure the children before any
// spare room is known.
Vector2 LinearLayoutGroup::ChildSize(RectTransform& child, Vector2 inner, float share) const {
    Vector2 preferred = PreferredSizeOf(child);
    Vector2 fixed = child.sizeDelta();
    float w = controlChildWidth ? preferred.x : fixed.x;
    float h = controlChildHeight ? preferred.y : fixed.y;
    bool expandCross = vertical_ ? childForceExpandWidth : childForceExpandHeight;
    // Force-expand across the group replaces the child's size with the full inner size, whatever
    // it prefers.
    if (expandCross) (vertical_ ? w : h) = Cross(inner, vertical_);
    (vertical_ ? h : w) += share;
    return {w, h};
}

// Lengths add up along the group, but across it only the largest child counts.
Vector2 LinearLayoutGroup::Preferred(RectTransform& self) {
    float main = 0, cross = 0;
    int n = 0;
    for (Transform* t : self.transform().children()) {
        RectTransform* child = RectTransform::Of(t->gameObject());
        if (!child || !Participates(*child)) continue;
        Vector2 preferred = PreferredSizeOf(*child);
        Vector2 fixed = child->sizeDelta();
        Vector2 size{controlChildWidth ? preferred.x : fixed.x, controlChildHeight ? preferred.y : fixed.y};
        main += Main(size, vertical_);
        cross = std::max(cross, Cross(size, vertical_));
        ++n;
    }
    // Gaps lie only between children, so three children have two; the test keeps an empty group
    // from getting a negative length.
    if (n > 1) main += spacing * (n - 1);
    Vector2 pad{padding.left + padding.right, padding.top + padding.bottom};
    return Make(main, cross, vertical_) + pad;
}

void LinearLayoutGroup::Arrange(RectTransform& self) {
    const Rect& r = self.rect();
    const Vector2 inner{r.width - padding.left - padding.right, r.height - padding.top - padding.bottom};
    const bool expandMain = vertical_ ? childForceExpandHeight : childForceExpandWidth;

    // Pass one: the room the children take along the group.
    float total = 0;
    int n = 0;
    for (Transform* t : self.transform().children()) {
        RectTransform* child = RectTransform::Of(t->gameObject());
        if (!child || !Participates(*child)) continue;
        total += Main(ChildSize(*child, inner, 0), vertical_);
        ++n;
    }
    // Also keeps the division by n below from dividing by zero.
    if (n == 0) return;
    total += spacing * (n - 1);
    const float spare = Main(inner, vertical_) - total;
    // With 300 inside and two children of 100 spaced by 20, 80 is spare: force-expand adds 40 to
    // each child, otherwise centring starts the cursor at 40.
    const float share = expandMain && spare > 0 ? spare / n : 0;
    const Vector2 align = AlignmentFraction(childAlignment);
    // Children that overflow start at the padded edge whatever the alignment, and run over the far
    // side.
    float cursor = share > 0 || spare <= 0 ? 0 : spare * Main(align, vertical_);

    // Pass two: place them.
    const auto& children = self.transform().children();
    for (size_t i = 0; i < children.size(); ++i) {
        Transform* t = children[reverseArrangement ? children.size() - 1 - i : i];
        RectTransform* child = RectTransform::Of(t->gameObject());
        // Must skip the same children as pass one, or the total and share would not match what is
        // placed.
        if (!child || !Participates(*child)) continue;
        Vector2 size = ChildSize(*child, inner, share);
        float crossOffset = (Cross(inner, vertical_) - Cross(size, vertical_)) * Cross(align, vertical_);
        if (vertical_)
            PlaceChild(*child, padding.left + crossOffset, padding.top + cursor, size);
        else
            PlaceChild(*child, padding.left + cursor, padding.top + crossOffset, size);
        cursor += Main(size, vertical_) + spacing;
    }
}

}  // namespace Engine
