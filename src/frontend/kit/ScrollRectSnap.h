#pragma once
// A scroll view that comes to rest on whole pages: after a drag it eases towards the nearest page
// and tells who listens which page that is.
#include "platform/core/Event.h"
#include "platform/ui/ScrollRect.h"

namespace Tonvale {

class ScrollRectSnap final : public Engine::ScrollRect {
public:
    int horizontalPages = 3;       // pages across
    int verticalPages = 3;         // pages down
    float snapSpeed = 10;          // interpolation factor per second
    Engine::Vector2 snapTarget{};  // normalized position to move to
    bool isDragging = false;

    // Raised with the horizontal and vertical page index whenever a snap target is computed.
    static inline Engine::Event<int, int> PageChanged;

    // Per axis: the nearest page of the current position and its normalized position. An axis the
    // view does not scroll keeps its position (page 0); one page or none gives target 0.
    Engine::Vector2 FindSnapTarget();
    // The page index of a normalized position among n pages (the largest i with p >= (2i-1)/(2(n-1))).
    static int PageAt(float position, int pages);

    void Start() override;
    void Update() override;
    void OnBeginDrag(Engine::PointerEventData& data) override;
    void OnEndDrag(Engine::PointerEventData& data) override;
};

}  // namespace Tonvale
