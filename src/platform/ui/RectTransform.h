#pragma once
// The rectangle of a UI element, beside the object's Transform. Anchors are fractions of the parent
// rectangle; sizeDelta and anchoredPosition are canvas units (pixels at the reference resolution).
// Rotation and scale come from the Transform; the layout pass writes its local position (the pivot
// in the parent's space), so Transform::position() of an element is in screen pixels.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/ui/UiRect.h"

namespace Engine {

class Graphic;
class RectMask;
class CanvasGroup;
class LayoutGroup;
class ContentSizeFitter;
class LayoutElement;

class RectTransform final : public Component {
public:
    // A backdrop or dimmer: laid out against the whole screen rather than its parent, and not
    // clipped to a canvas's portrait column, so it fills the sides of a wide screen.
    bool fillsScreen = false;

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    Vector2 anchoredPosition() const { return anchoredPosition_; }
    void SetAnchorMin(Vector2 v) { anchorMin_ = v; }
    void SetAnchorMax(Vector2 v) { anchorMax_ = v; }
    void SetAnchors(Vector2 min, Vector2 max) {
        anchorMin_ = min;
        anchorMax_ = max;
    }
    void SetPivot(Vector2 v) { pivot_ = v; }
    void SetSizeDelta(Vector2 v) { sizeDelta_ = v; }
    void SetAnchoredPosition(Vector2 v) { anchoredPosition_ = v; }

    // Edges relative to the anchor corners: offsetMin is the bottom-left, offsetMax the top-right.
    Vector2 offsetMin() const { return anchoredPosition_ - Vector2{sizeDelta_.x * pivot_.x, sizeDelta_.y * pivot_.y}; }
    Vector2 offsetMax() const {
        return anchoredPosition_ + Vector2{sizeDelta_.x * (1 - pivot_.x), sizeDelta_.y * (1 - pivot_.y)};
    }
    void SetOffsets(Vector2 min, Vector2 max);
    // Anchors on the parent's corners, edges inset by the given amounts.
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
    // A fixed-size box at an anchor point of the parent (anchors and pivot both set to `at`).
    void Place(Vector2 at, Vector2 size, Vector2 offset = {});
    // Sets sizeDelta so the rectangle gets this size under the current anchors and parent.
    void SetSize(Vector2 size);

    // Local rectangle, pivot at the origin, from the last layout pass.
    const Rect& rect() const { return rect_; }
    Vector2 size() const { return rect_.size(); }
    // Screen pixels, origin bottom-left: bottom-left, bottom-right, top-right, top-left.
    void GetWorldCorners(Vector2 out[4]) const;
    // Axis-aligned bounds of the world corners.
    Rect ScreenRect() const;
    // False when the element is collapsed (zero scale) and the point cannot be mapped.
    bool ScreenToLocal(Vector2 screen, Vector2& local) const;
    bool ContainsScreenPoint(Vector2 screen) const;

    RectTransform* parent() const;
    static RectTransform* Of(const GameObject& object) { return object.GetComponent<RectTransform>(); }
    // The object's RectTransform, added when it has none.
    static RectTransform& Ensure(GameObject& object);

    // Where anchoredPosition (0, 0) puts the pivot in the parent's space, from the last layout.
    Vector2 anchorReference() const;

    // Layout pass: the rectangle from the parent's. Writes the Transform's local x, y.
    void Calculate(const Rect& parentRect);

    // Layout pass only.
    void SetRootRect(const Rect& r) { rect_ = parentRect_ = r; }
    void SetCanvasScale(float scale) { canvasScale_ = scale; }
    void SetInherited(float alpha, bool interactable, bool blocks, float scale) {
        inheritedAlpha_ = alpha;
        interactable_ = interactable;
        blocksRaycasts_ = blocks;
        canvasScale_ = scale;
    }

    // State inherited down the tree, written by the layout pass.
    float inheritedAlpha() const { return inheritedAlpha_; }
    bool interactableInHierarchy() const { return interactable_; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    float canvasScale() const { return canvasScale_; }

    // Sibling UI components, looked up again only when the object's component list changes.
    struct Parts {
        Handle<Graphic> graphic;
        Handle<RectMask> mask;
        Handle<CanvasGroup> group;
        Handle<LayoutGroup> layout;
        Handle<ContentSizeFitter> fitter;
        Handle<LayoutElement> element;
    };
    const Parts& parts();

private:
    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100, 100};
    Vector2 anchoredPosition_{};

    Rect rect_{};
    Rect parentRect_{};
    float inheritedAlpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    float canvasScale_ = 1;
    Parts parts_;
    size_t partsCount_ = static_cast<size_t>(-1);
};

}  // namespace Engine
