/*
 * Turns anchors, pivot, sizeDelta and anchoredPosition into a rectangle and a Transform position.
 * The setters only store values; Calculate applies them against the parent's rectangle, so rect()
 * and the screen queries reflect the last layout pass. Screen queries go through the Transform's
 * matrix and so include rotation and scale. parts() caches the sibling components that layout code
 * asks for.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectMask.h"

namespace Engine {

// Uses the current pivot, so set that first. With a centred pivot, min (10, 20) and max (-10, -20)
// give sizeDelta (-20, -40) and position (0, 0).
void RectTransform::SetOffsets(Vector2 min, Vector2 max) {
    sizeDelta_ = max - min;
    anchoredPosition_ = min + Vector2{sizeDelta_.x * pivot_.x, sizeDelta_.y * pivot_.y};
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    SetOffsets({left, bottom}, {-right, -top});
}

void RectTransform::Place(Vector2 at, Vector2 size, Vector2 offset) {
    anchorMin_ = anchorMax_ = pivot_ = at;
    sizeDelta_ = size;
    anchoredPosition_ = offset;
}

// Takes off the part the anchors already span: in a parent 400 wide with anchors 0 to 0.5, a width
// of 150 stores -50. The parent rectangle is the one from the last Calculate, and rect() changes
// only at the next.
void RectTransform::SetSize(Vector2 size) {
    Vector2 span{(anchorMax_.x - anchorMin_.x) * parentRect_.width, (anchorMax_.y - anchorMin_.y) * parentRect_.height};
    sizeDelta_ = size - span;
}

// With a parent from x -200 to 200, stretched anchors, a centred pivot and sizeDelta.x -40, the
// width is 360, the pivot lands at 0 and the local rectangle runs from -180 to 180.
void RectTransform::Calculate(const Rect& parentRect) {
    parentRect_ = parentRect;
    Vector2 lo{parentRect.x + parentRect.width * anchorMin_.x, parentRect.y + parentRect.height * anchorMin_.y};
    Vector2 hi{parentRect.x + parentRect.width * anchorMax_.x, parentRect.y + parentRect.height * anchorMax_.y};
    Vector2 size = hi - lo + sizeDelta_;
    Vector2 reference{lo.x + (hi.x - lo.x) * pivot_.x, lo.y + (hi.y - lo.y) * pivot_.y};
    Vector2 pivotAt = reference + anchoredPosition_;
    rect_ = {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
    Transform& t = transform();
    Vector3 p = t.localPosition();
    // Only a real move touches the Transform, so a still screen keeps its cached matrices.
    if (p.x != pivotAt.x || p.y != pivotAt.y) t.SetLocalPosition({pivotAt.x, pivotAt.y, p.z});
}

// Must stay in step with the reference point in Calculate, which adds anchoredPosition to the same
// value.
Vector2 RectTransform::anchorReference() const {
    const Rect& p = parentRect_;
    Vector2 lo{p.x + p.width * anchorMin_.x, p.y + p.height * anchorMin_.y};
    Vector2 hi{p.x + p.width * anchorMax_.x, p.y + p.height * anchorMax_.y};
    return {lo.x + (hi.x - lo.x) * pivot_.x, lo.y + (hi.y - lo.y) * pivot_.y};
}

void RectTransform::GetWorldCorners(Vector2 out[4]) const {
    const Matrix4x4& m = transform().localToWorldMatrix();
    const Vector3 local[4] = {{rect_.xMin(), rect_.yMin(), 0},
                              {rect_.xMax(), rect_.yMin(), 0},
                              {rect_.xMax(), rect_.yMax(), 0},
                              {rect_.xMin(), rect_.yMax(), 0}};
    for (int i = 0; i < 4; ++i) out[i] = Vector2(m.MultiplyPoint3x4(local[i]));
}

// For a rotated element the bounds are larger than the element itself, so all four corners have to
// be compared.
Rect RectTransform::ScreenRect() const {
    Vector2 c[4];
    GetWorldCorners(c);
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, c[i].x);
        x1 = std::max(x1, c[i].x);
        y0 = std::min(y0, c[i].y);
        y1 = std::max(y1, c[i].y);
    }
    return Rect::MinMax(x0, y0, x1, y1);
}

bool RectTransform::ScreenToLocal(Vector2 screen, Vector2& local) const {
    const Matrix4x4& m = transform().localToWorldMatrix();
    // The element lies in its local z = 0 plane; invert the 2D part of the affine map.
    float a = m.At(0, 0), b = m.At(0, 1), c = m.At(1, 0), d = m.At(1, 1);
    float det = a * d - b * c;
    // A near-zero determinant means the element is flattened to a line or point; dividing by it
    // would give useless coordinates.
    if (std::fabs(det) < 1e-12f) return false;
    float px = screen.x - m.At(0, 3), py = screen.y - m.At(1, 3);
    local = {(d * px - b * py) / det, (-c * px + a * py) / det};
    return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
    Vector2 local;
    // The mapping has to come first: when it fails, `local` is not written and must not be read.
    return ScreenToLocal(screen, local) && rect_.Contains(local);
}

RectTransform* RectTransform::parent() const {
    Transform* p = transform().parent();
    return p ? Of(p->gameObject()) : nullptr;
}

RectTransform& RectTransform::Ensure(GameObject& object) {
    if (RectTransform* rt = Of(object)) return *rt;
    return object.AddComponent<RectTransform>();
}

// The count starts at the largest size_t, so the first call scans the list. Later calls rescan
// only when the count changes or a cached handle has died.
const RectTransform::Parts& RectTransform::parts() {
    const auto& list = gameObject().components();
    // A component destroyed and another added between two passes keeps the count; a dead handle
    // gives that away.
    auto stale = [](const auto& h) { return h.RawId() != HandleTable::Id{} && !h.IsValid(); };
    bool anyStale = stale(parts_.graphic) || stale(parts_.mask) || stale(parts_.group) || stale(parts_.layout) ||
                    stale(parts_.fitter) || stale(parts_.element);
    if (list.size() == partsCount_ && !anyStale) return parts_;
    partsCount_ = list.size();
    // Clears every handle first, so a kind that is gone does not linger. If an object has two
    // components of one kind, the later one in the list wins.
    parts_ = {};
    for (const auto& c : list) {
        Component* component = c.get();
        if (auto* g = dynamic_cast<Graphic*>(component))
            parts_.graphic = g;
        else if (auto* m = dynamic_cast<RectMask*>(component))
            parts_.mask = m;
        else if (auto* cg = dynamic_cast<CanvasGroup*>(component))
            parts_.group = cg;
        else if (auto* l = dynamic_cast<LayoutGroup*>(component))
            parts_.layout = l;
        else if (auto* f = dynamic_cast<ContentSizeFitter*>(component))
            parts_.fitter = f;
        else if (auto* e = dynamic_cast<LayoutElement*>(component))
            parts_.element = e;
    }
    return parts_;
}

}  // namespace Engine
