/*
 * Runs a timed offer: Show resets the bar, fills it from the game controller's progress and stars,
 * and restarts the countdown routine and the button's pulse. The routine advances once a frame,
 * moving the rings and the seconds, and its end only puts the visuals at rest; it answers nothing
 * for the player. Continuing resumes the run and then hides the offer, while declining hides it
 * first and tells the game controller afterwards.
 */
#include "endrun/DeadPopup.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "endrun/EndRunSound.h"
#include "level/GameController.h"
#include "platform/ads/AdNetwork.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/LogEventController.h"

namespace Tonvale {

namespace {
constexpr const char* kEventRevive = "Button_Click_Ingame_DeadPopup_WatchVideo_Revive";
constexpr const char* kEventNoThanks = "Button_Click_Ingame_DeadPopup_NoThanks";
}  // namespace

// With the default ends of -420 and 420 the stars stand at -140, 140 and 420. From index 2 on
// barEndX itself is returned, so the last star sits exactly on the end, free of rounding.
float DeadPopup::StarX(int index) const {
    const float span = barEndX - barStartX;
    return index >= 2 ? barEndX : barStartX + span * static_cast<float>(index + 1) / 3.0f;
}

// The click callbacks hold a handle instead of a bare this, so a click that arrives after the
// popup is gone does nothing.
void DeadPopup::OnCreated() {
    Popup::OnCreated();
    Engine::Handle<DeadPopup> self(this);
    if (Engine::Button* button = continueButton.Get())
        button->onClick.Subscribe([self] {
            if (DeadPopup* p = self.Get()) p->OnClickBtnContinue();
        });
    if (Engine::GameObject* object = noThanksButton.Get())
        if (Engine::Button* button = object->GetComponent<Engine::Button>())
            button->onClick.Subscribe([self] {
                if (DeadPopup* p = self.Get()) p->OnClickBtnNoThank();
            });
}

void DeadPopup::OnEnable() { Engine::AdNetwork::DisplayBanner(); }

void DeadPopup::Show(Callback onShown) {
    Popup::Show(std::move(onShown));
    ResetBar();
    if (GameController* game = GameController::Instance()) FillBar(game->progressPercent, game->stars);
    // A Show during a running countdown stops the old routine first; two of them would both
    // subtract from remaining.
    if (countdown_ != 0) StopRoutine(countdown_);
    countdown_ = StartRoutine(Countdown());
    StartPulse();
}

// Has to run before FillBar, which touches only the filled stars and would leave those of an
// earlier Show standing.
void DeadPopup::ResetBar() {
    if (Engine::Image* fill = barFill.Get()) fill->SetFillAmount(0);
    if (Engine::RectTransform* marker = barMarker.Get())
        marker->SetAnchoredPosition({barStartX, marker->anchoredPosition().y});
    for (int i = 0; i < 3; ++i) {
        Engine::Text* star = stars[i].Get();
        if (!star) continue;
        star->SetText(starEmptyGlyph);
        star->SetColor(starEmptyColor);
        if (Engine::RectTransform* rect = Engine::RectTransform::Of(star->gameObject()))
            rect->SetAnchoredPosition({StarX(i), rect->anchoredPosition().y});
    }
}

void DeadPopup::FillBar(int progressPercent, int starCount) {
    const bool filled[3] = {starCount > 0, starCount > 1, starCount == 3};
    for (int i = 0; i < 3; ++i) {
        Engine::Text* star = stars[i].Get();
        if (!star || !filled[i]) continue;
        star->SetText(starFilledGlyph);
        star->SetColor(starFilledColor);
    }
    // 75 % gives a share of 0.75 and puts the marker at -420 + 840 * 0.75 = 210.
    const float share = static_cast<float>(progressPercent) / 100.0f;
    if (Engine::Image* fill = barFill.Get()) fill->SetFillAmount(share);
    if (Engine::RectTransform* marker = barMarker.Get())
        marker->SetAnchoredPosition({barStartX + (barEndX - barStartX) * share, marker->anchoredPosition().y});
}

void DeadPopup::StartPulse() {
    Engine::Button* button = continueButton.Get();
    if (!button) return;
    Engine::Transform& t = button->transform();
    // The old tween goes and the scale returns to 1 first, so that a second Show does not start
    // its pulse from a half-grown button.
    Engine::Tween::Kill(t);
    t.SetLocalScale({1, 1, 1});
    Engine::Tween::Scale(t, pulseScale, pulseSeconds).SetLoops(-1, Engine::LoopType::Yoyo).SetUpdate(ignoreTimeScale);
}

void DeadPopup::RestRings() {
    if (Engine::GameObject* a = ringA.Get()) a->transform().SetLocalEulerAngles({0, 0, 0});
    if (Engine::GameObject* b = ringB.Get()) b->transform().SetLocalEulerAngles({0, 0, 0});
}

void DeadPopup::ShowSecondsLeft() {
    Engine::Text* text = secondsText.Get();
    if (!text) return;
    // Rounded up, so 3.2 s left reads 4 and 0 appears only when the time is up. Countdown sets
    // shownSeconds_ to -1, which no result here equals, to force the first text.
    const int seconds = static_cast<int>(std::ceil(std::max(remaining, 0.0f)));
    if (seconds != shownSeconds_) text->SetText(std::to_string(seconds));  // a new string once a second
    shownSeconds_ = seconds;
}

Engine::Routine DeadPopup::Countdown() {
    if (Engine::GameObject* noThanks = noThanksButton.Get()) noThanks->SetActive(false);
    remaining = countdownSeconds;
    shownSeconds_ = -1;
    countdownRunning = true;
    if (Engine::Image* ring = countdownRing.Get()) ring->SetFillAmount(0);
    ShowSecondsLeft();
    RestRings();
    bool noThanksShown = false;
    float angle = 0;
    while (true) {
        co_await Engine::EndOfFrame{};
        const float dt = Engine::Time::deltaTime();
        remaining -= dt;
        if (Engine::Image* ring = countdownRing.Get()) ring->SetFillAmount(1 - remaining / countdownSeconds);
        ShowSecondsLeft();
        // With 4 seconds this is 90 degrees a second, one full turn over the countdown.
        angle += 360.0f / countdownSeconds * dt;
        if (Engine::GameObject* a = ringA.Get()) a->transform().SetLocalEulerAngles({0, 0, -angle});
        if (Engine::GameObject* b = ringB.Get()) b->transform().SetLocalEulerAngles({0, 0, angle});
        if (!noThanksShown && remaining < noThanksAfterRemaining) {
            noThanksShown = true;
            if (Engine::GameObject* noThanks = noThanksButton.Get()) noThanks->SetActive(true);
        }
        if (remaining <= 0) break;
    }
    RestRings();
    // The last frame can overshoot: remaining at -0.02 of 4 s gives a fill of 1.005, so the end
    // value is set exactly.
    if (Engine::Image* ring = countdownRing.Get()) ring->SetFillAmount(1);
    countdownRunning = false;
    // Marks the routine as finished, so that the next Show does not try to stop an id that has run
    // out.
    countdown_ = 0;
}

// An interstitial is tried first, then a rewarded video. With neither ready the offer stays open
// and only the sound and the log event follow, so the button can be pressed again.
void DeadPopup::OnClickBtnContinue() {
    if (Engine::AdNetwork::IsInterstitialReady()) {
        Engine::AdNetwork::ShowInterstitial();
    } else if (Engine::AdNetwork::IsRewardedVideoAvailable()) {
        Engine::AdNetwork::ShowRewardedVideo();
    } else {
        EndRun::PlayEffect("Button_Click");
        LogEventController::LogEvent(kEventRevive);
        return;
    }
    // The run goes on at once; it does not wait for the ad to be watched.
    if (GameController* game = GameController::Instance()) game->ContinueRun();
    Hide();
    EndRun::PlayEffect("Button_Click");
    LogEventController::LogEvent(kEventRevive);
}

void DeadPopup::OnClickBtnNoThank() {
    Decline();
    LogEventController::LogEvent(kEventNoThanks);
}

void DeadPopup::Decline() {
    // The run controller counts the finished run and opens the results (a win only at 100 %) once
    // the offer is down: the popup queue would show an offer that is still hiding again.
    Hide([] {
        if (GameController* game = GameController::Instance()) game->DeclineContinue();
    });
    EndRun::PlayEffect("Button_Click");
}

}  // namespace Tonvale
