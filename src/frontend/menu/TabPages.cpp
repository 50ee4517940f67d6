/*
 * Slides a tab between its main page (index 0) and a sub-page, and connects the tab to the popup
 * stack's way back. Show places or tweens the pages along x, with every off-screen position a
 * multiple of the reading side, so a right-to-left language mirrors the movement. Pages are
 * reached through handles, and one that is gone is skipped.
 */
#include "frontend/menu/TabPages.h"

#include "frontend/kit/NeonUi.h"
#include "frontend/popups/PopupManager.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"

namespace Tonvale {

namespace {

Engine::RectTransform* At(std::span<const Engine::Handle<Engine::RectTransform>> pages, int page) {
    return page >= 0 && page < static_cast<int>(pages.size()) ? pages[page].Get() : nullptr;
}

// The running tween goes first, so a slide reversed midway starts from where the page now stands.
// The callback holds a handle, as the page may be destroyed before the slide ends.
void SlideX(Engine::RectTransform& rect, float x, float duration, bool deactivateAtEnd) {
    Engine::Tween::Kill(rect);
    const float y = rect.anchoredPosition().y;
    Engine::Handle<Engine::GameObject> target(&rect.gameObject());
    auto tween = Engine::Tween::AnchoredPosition(rect, {x, y}, duration);
    if (deactivateAtEnd)
        tween.OnComplete([target] {
            if (Engine::GameObject* o = target.Get()) o->SetActive(false);
        });
}

void PlaceX(Engine::RectTransform& rect, float x) {
    Engine::Tween::Kill(rect);
    rect.SetAnchoredPosition({x, rect.anchoredPosition().y});
}

}  // namespace

void TabPages::AnswerBack(Engine::Behaviour& tab, bool onSubPage, std::function<void()> back) {
    if (!onSubPage) {
        PopupManager::PopOpened(tab);
        return;
    }
    Engine::Handle<Engine::Behaviour> self(&tab);
    PopupManager::PushOpened(tab, [self, back = std::move(back)] {
        if (self.IsValid()) back();
    });
}

float TabPages::SubPageSide() { return NeonUi::IsRightToLeft() ? -1.0f : 1.0f; }

void TabPages::Show(std::span<const Engine::Handle<Engine::RectTransform>> pages, int shownPage, int page,
                    float duration) {
    Engine::RectTransform* main = At(pages, 0);
    const float side = SubPageSide();
    if (page != 0) {
        if (main) SlideX(*main, -side * kPageWidth, duration, true);
        if (Engine::RectTransform* sub = At(pages, page)) {
            sub->gameObject().SetActive(true);
            // Left to right, the sub-page starts at x = 1080 and moves to 0 while the main page
            // moves from 0 to -1080.
            PlaceX(*sub, side * kPageWidth);
            SlideX(*sub, 0, duration, false);
        }
        return;
    }
    if (main) main->gameObject().SetActive(true);
    Engine::RectTransform* shown = shownPage != 0 ? At(pages, shownPage) : nullptr;
    // A sub-page that is inactive has nothing to slide out, so it falls through to the direct
    // placement below.
    if (shown && shown->gameObject().activeSelf()) {
        if (main) SlideX(*main, 0, duration, false);
        SlideX(*shown, side * kPageWidth, duration, true);
        return;
    }
    // Already on the main page: straight into place, every sub-page put away.
    if (main) PlaceX(*main, 0);
    for (size_t i = 1; i < pages.size(); ++i)
        if (Engine::RectTransform* sub = pages[i].Get()) {
            PlaceX(*sub, side * kPageWidth);
            sub->gameObject().SetActive(false);
        }
}

}  // namespace Tonvale
