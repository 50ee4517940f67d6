/*
 * Turns one video request into one true or false answer. A request either answers on the spot or
 * stores its callback and starts the wait; LateUpdate then ends that wait by timeout, by a ready
 * video or by Back, tested in that order. Update runs earlier in the frame and supplies the Back
 * press.
 */
#include "services/ads/PopupLoadingAds.h"

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/tween/Tween.h"
#include "services/ads/AdsController.h"

namespace Tonvale {

namespace {
void SetActive(const Engine::Handle<Engine::GameObject>& object, bool active) {
    if (Engine::GameObject* o = object.Get()) o->SetActive(active);
}
bool IsActive(const Engine::Handle<Engine::GameObject>& object) {
    Engine::GameObject* o = object.Get();
    return o && o->activeSelf();
}
}  // namespace

void PopupLoadingAds::Awake() {
    if (PopupLoadingAds* known = instance_.Get(); known && known != this) {
        Engine::GameObject::Destroy(gameObject());
        return;
    }
    instance_ = Engine::Handle<PopupLoadingAds>(this);
    Engine::GameObject::DontDestroyOnLoad(gameObject());
}

// When a video is ready the callback runs inside this call and is not stored; otherwise it is kept
// and answered from LateUpdate.
void PopupLoadingAds::RequestRewardedVideo(std::function<void(bool)> result) {
    if (AdsController::isHadRewarded()) {
        if (result) result(true);
        SetActive(root, false);
        return;
    }
    AdsController::LoadRewardedAds();
    onResult = std::move(result);
    SetActive(root, true);
    SetActive(waitingPanel, true);
    SetActive(noVideoPanel, false);
    waitTimeLeft = kWaitSeconds;
    isWaiting = true;
}

void PopupLoadingAds::Update() {
    // Read before any screen's after-update reading of Back: while the popup covers the screen,
    // the press is its own, even on the no-video panel, where it does nothing.
    const Engine::GameObject* shown = root.Get();
    // The key is taken last, so a hidden popup leaves Back for others.
    backPressed = shown && shown->activeInHierarchy() && Engine::Input::TakeKeyDown(Engine::KeyCode::Escape);
}

void PopupLoadingAds::LateUpdate() {
    if (!isWaiting) return;
    waitTimeLeft -= Engine::Time::deltaTime();
    if (Engine::GameObject* s = spinner.Get()) s->transform().Rotate({0, 0, kSpinDegreesPerFrame});
    // Tested before readiness: a video that turns up in the frame the time runs out is still
    // answered false.
    if (waitTimeLeft < 0) {
        isWaiting = false;
        SetActive(waitingPanel, false);
        SetActive(noVideoPanel, true);
        if (Engine::GameObject* panel = noVideoPanel.Get())
            Engine::Tween::Scale(panel->transform(), 1.0f, kPanelTweenSeconds).SetEase(Engine::Ease::OutBack);
        // Calls a copy, as the callback may start a new request and so replace onResult while it
        // runs. isWaiting is cleared beforehand for the same reason: the new request's true must
        // stand.
        if (auto answer = onResult) answer(false);
        return;
    }
    if (AdsController::isHadRewarded()) {
        isWaiting = false;
        SetActive(root, false);
        if (auto answer = onResult) answer(true);
        return;
    }
    if (backPressed) {
        backPressed = false;
        isWaiting = false;
        ClosePopup();
        if (auto answer = onResult) answer(false);
    }
}

// While waiting, the popup vanishes at once; on the no-video panel it shrinks first and the root
// is hidden when the tween ends.
void PopupLoadingAds::ClosePopup() {
    if (IsActive(waitingPanel)) {
        SetActive(root, false);
        return;
    }
    Engine::GameObject* panel = noVideoPanel.Get();
    if (!panel) {
        SetActive(root, false);
        return;
    }
    // A handle, not a raw pointer, as the popup may be destroyed during the 0.3 s tween.
    Engine::Handle<PopupLoadingAds> self(this);
    Engine::Tween::Scale(panel->transform(), 0.0f, kPanelTweenSeconds).SetEase(Engine::Ease::InBack).OnComplete([self] {
        if (PopupLoadingAds* popup = self.Get()) SetActive(popup->root, false);
    });
}

}  // namespace Tonvale
