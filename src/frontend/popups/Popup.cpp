/*
 * Brings a dialog's root, overlay and panel up, animates the panel between its hidden and shown
 * pose, and puts everything away again. Open hands the popup to the PopupManager queue, which
 * calls Show with no callback; Hide ends in OnHidden, which leaves the queue and so lets the next
 * popup up. Apart from the queue, Show and Hide also enter and leave the stack that the Back key
 * works through.
 */
#include "frontend/popups/Popup.h"

#include <memory>

#include "frontend/popups/PopupManager.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"

namespace Tonvale {

namespace {
Engine::Vector2 XY(Engine::Vector3 v) { return {v.x, v.y}; }
void SetActive(const Engine::Handle<Engine::RectTransform>& rect, bool active) {
    if (Engine::RectTransform* r = rect.Get()) r->gameObject().SetActive(active);
}
}  // namespace

void Popup::OnCreated() {
    isOpen = false;
    SetActive(overlay, false);
    SetActive(panel, false);
    gameObject().SetActive(keepActiveWhenHidden);
}

void Popup::KillPanelTweens() {
    if (Engine::RectTransform* p = panel.Get()) {
        Engine::Tween::Kill(p->gameObject());
        Engine::Tween::Kill(*p);
    }
}

void Popup::MarkOpened() {
    isOpen = true;
    // The stack may outlive the popup, so the closer holds a handle and looks it up at the press.
    // OnBack is virtual, so a subclass's own answer runs.
    Engine::Handle<Popup> self(this);
    PopupManager::PushOpened(*this, [self] {
        if (Popup* popup = self.Get()) popup->OnBack();
    });
}

void Popup::Show(Callback onShown) {
    PopupManager::popupShown.Raise(gameObject().name);
    gameObject().SetActive(true);
    // A first activation runs OnCreated, which puts the root away again.
    if (!gameObject().activeSelf()) gameObject().SetActive(true);
    MarkOpened();
    SetActive(overlay, true);
    SetActive(panel, true);
    // Killing first keeps a hide still under way from finishing later and switching the reopened
    // popup off.
    KillPanelTweens();
    pendingHideTweens_ = 0;
    Engine::RectTransform* p = panel.Get();
    if (!p || (!useScale && !useSlide)) {
        if (p) {
            // With no animation the panel is put straight into its shown pose, and the callback
            // runs before Show returns.
            p->transform().SetLocalScale(shownScale);
            p->SetAnchoredPosition(XY(shownPosition));
        }
        if (onShown) onShown();
        return;
    }
    if (useSlide) {
        p->SetAnchoredPosition(XY(hiddenPosition));
        auto slide = Engine::Tween::AnchoredPosition(*p, XY(shownPosition), showDuration)
                         .SetEase(showSlideEase)
                         .SetUpdate(ignoreTimeScale);
        if (!useScale && onShown) slide.OnComplete(std::move(onShown));
    }
    if (useScale) {
        p->transform().SetLocalScale({0, 0, 0});
        auto scale = Engine::Tween::Scale(p->transform(), shownScale, showDuration)
                         .SetEase(showScaleEase)
                         .SetUpdate(ignoreTimeScale);
        // NOLINTNEXTLINE(bugprone-use-after-move): the slide above takes it only when there is no scale
        if (onShown) scale.OnComplete(std::move(onShown));
    }
}

void Popup::Hide(Callback onHidden) {
    isOpen = false;
    PopupManager::PopOpened(*this);
    KillPanelTweens();
    Engine::RectTransform* p = panel.Get();
    if (!p || (!useScale && !useSlide)) {
        SetActive(overlay, false);
        SetActive(panel, false);
        OnHidden();
        if (onHidden) onHidden();
        return;
    }
    // OnHidden runs at the end of each tween; the callback once, after the last one.
    auto done = std::make_shared<Callback>(std::move(onHidden));
    Engine::Handle<Popup> self(this);
    auto finish = [self, done] {
        Popup* popup = self.Get();
        // If the popup was destroyed during the tween, neither OnHidden nor the callback runs.
        if (!popup) return;
        popup->OnHidden();
        if (--popup->pendingHideTweens_ == 0 && *done) (*done)();
    };
    // Set before either tween starts. With slide and scale both on it is 2: the first finish
    // brings it to 1, the second to 0, and only then does the callback run.
    pendingHideTweens_ = (useSlide ? 1 : 0) + (useScale ? 1 : 0);
    if (useSlide) {
        // The hide starts from the full shown position, so a show cut short jumps there before it
        // moves out.
        p->SetAnchoredPosition(XY(shownPosition));
        Engine::Tween::AnchoredPosition(*p, XY(hiddenPosition), hideDuration)
            .SetEase(hideSlideEase)
            .SetUpdate(ignoreTimeScale)
            .OnComplete(finish);
    }
    if (useScale) {
        p->transform().SetLocalScale(shownScale);
        Engine::Tween::Scale(p->transform(), hiddenScale, hideDuration)
            .SetEase(Engine::Ease::Linear)
            .SetUpdate(ignoreTimeScale)
            .OnComplete(finish);
    }
}

void Popup::OnHidden() {
    SetActive(overlay, false);
    SetActive(panel, false);
    // Leave the queue before deactivating: the next popup may be shown from here.
    gameObject().SetActive(keepActiveWhenHidden);
    // This can show the next popup at once, so it comes after this one's own objects are switched
    // off. Existing() is used so that hiding does not make a manager.
    if (PopupManager* manager = PopupManager::Existing()) manager->Remove(*this);
}

void Popup::Open() { PopupManager::Instance().Enqueue(*this); }

void Popup::SaveHiddenPosition() {
    if (Engine::RectTransform* p = panel.Get()) hiddenPosition = {p->anchoredPosition().x, p->anchoredPosition().y, 0};
}
void Popup::SaveShownPosition() {
    if (Engine::RectTransform* p = panel.Get()) shownPosition = {p->anchoredPosition().x, p->anchoredPosition().y, 0};
}
void Popup::SaveHiddenScale() {
    if (Engine::RectTransform* p = panel.Get()) hiddenScale = p->transform().localScale();
}
void Popup::SaveShownScale() {
    if (Engine::RectTransform* p = panel.Get()) shownScale = p->transform().localScale();
}

}  // namespace Tonvale
