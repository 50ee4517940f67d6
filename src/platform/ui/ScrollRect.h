#pragma once
// A scroll view: content moved inside a viewport by dragging, with inertia after release and an
// elastic (or clamped) edge. The viewport is the scroll view's own rectangle unless set; content
// must be a child of the viewport. Other behaviours subscribe to its drag and value events.
#include "platform/core/Event.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"

namespace Engine {

class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Handle<RectTransform> content;
    Handle<RectTransform> viewport;
    bool horizontal = false;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  // seconds the content takes to spring back inside
    bool inertia = true;
    float decelerationRate = 0.135f;  // fraction of the speed left after one second
    float scrollSensitivity = 120;    // canvas units one wheel notch moves the content
    float restInsetTop = 0;  // canvas units at the viewport's top the content rests below (a band pinned there)

    Event<Vector2> onValueChanged;  // normalized position, whenever the content moved
    Event<PointerEventData&> onBeginDrag;
    Event<PointerEventData&> onEndDrag;

    Vector2 velocity() const { return velocity_; }  // canvas units per second
    void SetVelocity(Vector2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = {}; }
    bool isDragging() const { return dragging_; }

    // 0..1 per axis: x 0 left edge shown, y 0 bottom edge shown (1 the top).
    Vector2 normalizedPosition();
    void SetNormalizedPosition(Vector2 position);
    float verticalNormalizedPosition() { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({normalizedPosition().x, y}); }
    float horizontalNormalizedPosition() { return normalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, normalizedPosition().y}); }

    // Content and viewport rectangles in the viewport's space (the viewport less restInsetTop).
    Rect ViewBounds();
    Rect ContentBounds();

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    // The wheel moves the content, inside its bounds (no rubber band to spring back from).
    void OnScroll(PointerEventData& data) override;
    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;

protected:
    RectTransform* View();

private:
    Vector2 CalculateOffset(Vector2 delta);
    void SetContentPosition(Vector2 position);
    static float RubberDelta(float overStretching, float viewSize);

    Vector2 velocity_{};
    bool dragging_ = false;
    Vector2 pointerStart_{};
    Vector2 contentStart_{};
    Vector2 previousPosition_{};
    Rect previousContent_{};
    bool hasPrevious_ = false;
};

}  // namespace Engine
