#include "frontend/kit/ScrollingPage.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiSystem.h"

namespace Tonvale {

void ScrollingPage::OnEnable() { Fit(true); }

void ScrollingPage::Update() { Fit(false); }

// Hung from the tab's top, as tall as the room below the inset or the reference height, whichever
// is more; the scroll view moves it from there, and only while the room is the shorter.
void ScrollingPage::Fit(bool reset) {
    Engine::RectTransform* page = Engine::RectTransform::Of(gameObject());
    const Engine::Transform* parent = transform().parent();
    const Engine::RectTransform* tab = parent ? Engine::RectTransform::Of(parent->gameObject()) : nullptr;
    Engine::ScrollRect* scroll = gameObject().GetComponent<Engine::ScrollRect>();
    if (!page || !tab || !scroll) return;
    const float room = tab->rect().height - topInset;
    const float height = std::max(room, minHeight);
    if (page->anchorMin() != Engine::Vector2{0, 1} || page->anchorMax() != Engine::Vector2{1, 1}) {
        page->SetAnchors({0, 1}, {1, 1});
        page->SetPivot({0.5f, 1});
        reset = true;
    }
    bool moved = reset;
    if (page->sizeDelta() != Engine::Vector2{0, height}) {
        page->SetSizeDelta({0, height});
        moved = true;
    }
    const bool scrolls = room + 0.5f < minHeight;
    if (scrolls != scroll->enabled()) {
        scroll->SetEnabled(scrolls);
        reset = true;
    }
    if (reset) {
        scroll->StopMovement();
        page->SetAnchoredPosition({0, -topInset});
    }
    // Laid out at once: the scroll view's edge check later this frame must not read the rects of
    // before the change and move the page off its rest.
    if (moved) Engine::UiSystem::Layout();
}

}  // namespace Tonvale
