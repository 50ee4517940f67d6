/*
 * Keeps a hint bubble above its target: LateUpdate runs Place every frame, which works in the
 * bubble's parent space, clamps the bubble to the margins and lets the arrow make up the sideways
 * difference.
 */
#include "endrun/HintBubble.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace Tonvale {

void HintBubble::LateUpdate() { Place(); }

void HintBubble::Place() {
    Engine::RectTransform* bubble = Engine::RectTransform::Of(gameObject());
    Engine::RectTransform* point = arrow.Get();
    const Engine::RectTransform* named = target.Get();
    Engine::RectTransform* layer = bubble ? bubble->parent() : nullptr;
    if (!bubble || !point || !named || !layer || !named->gameObject().activeInHierarchy()) return;
    // The target's top edge in the layer's space.
    const Engine::Rect screen = named->ScreenRect();
    Engine::Vector2 low{}, high{};
    if (!layer->ScreenToLocal({screen.xMin(), screen.yMin()}, low) ||
        !layer->ScreenToLocal({screen.xMax(), screen.yMax()}, high))
        return;
    const float targetX = (low.x + high.x) * 0.5f, targetTop = std::max(low.y, high.y);

    const Engine::Rect area = layer->rect();
    const Engine::Vector2 size = bubble->size();
    // The arrow hangs below the bubble: its tip is its own box's bottom edge.
    const float hang = -(point->anchoredPosition().y - point->size().y * 0.5f);
    const float halfWidth = size.x * 0.5f;
    const float lowest = area.xMin() + margin + halfWidth, highest = area.xMax() - margin - halfWidth;
    // With an area from -500 to 500, margin 24 and a bubble 400 wide, the centre may lie from -276
    // to 276, so a target at 450 gives 276. An oversized bubble is centred, since std::clamp needs
    // low <= high.
    const float x = lowest <= highest ? std::clamp(targetX, lowest, highest) : area.center().x;
    const float y = std::min(targetTop + hang + size.y * 0.5f, area.yMax() - margin - size.y * 0.5f);
    bubble->SetAnchoredPosition(Engine::Vector2{x, y} - bubble->anchorReference());

    const float reach = std::max(0.0f, halfWidth - arrowInset);
    // In that example the arrow wants 450 - 276 = 174 but stops at 200 - 70 = 130.
    point->SetAnchoredPosition({std::clamp(targetX - x, -reach, reach), point->anchoredPosition().y});
}

}  // namespace Tonvale
