#pragma once
// The continue offer after the first end of the ball in a run: how far the run got (bar, stars,
// marker), a four-second countdown ring with two rings spinning against each other, a pulsing
// continue button that revives after an ad, and a no-thanks button that shows up in the last two
// seconds. The offer stays until a button is pressed.
#include <array>

#include "frontend/popups/Popup.h"
#include "platform/core/Handle.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace Engine

namespace Tonvale {

class DeadPopup final : public Popup {
public:
    // The marker (halo included) and the third star stay inside the panel at both ends.
    float barStartX = -420;            // anchored x of the marker at 0 %
    float barEndX = 420;               // anchored x of the marker at 100 %
    float countdownSeconds = 4;        // seconds of the countdown ring
    float noThanksAfterRemaining = 2;  // seconds left when the no-thanks button shows
    float pulseScale = 1.06f;          // continue button, relative to its rest scale
    float pulseSeconds = 0.6f;         // one way of the pulse

    Engine::Handle<Engine::Image> barFill;  // horizontal fill, 0..1
    Engine::Handle<Engine::RectTransform> barMarker;
    std::array<Engine::Handle<Engine::Text>, 3> stars;  // star icons on the bar
    const char* starFilledGlyph = "";
    const char* starEmptyGlyph = "";
    Engine::Color starFilledColor = Engine::Color::White();
    Engine::Color starEmptyColor = Engine::Color::White();
    Engine::Handle<Engine::Image> countdownRing;  // radial fill, 0 → 1 over the countdown
    Engine::Handle<Engine::Text> secondsText;     // whole seconds left, in the ring
    Engine::Handle<Engine::GameObject> ringA;     // turns −360/countdownSeconds ° a second
    Engine::Handle<Engine::GameObject> ringB;     // turns +360/countdownSeconds ° a second
    Engine::Handle<Engine::GameObject> noThanksButton;
    Engine::Handle<Engine::Button> continueButton;

    float remaining = 0;  // seconds left on the countdown
    bool countdownRunning = false;

    // The x of each star on the bar: a third, two thirds and the end.
    float StarX(int index) const;

    void Show(Callback onShown) override;
    void OnCreated() override;
    void OnEnable() override;

    // Back declines the offer, as no-thanks does (also before that button shows).
    void OnBack() override { Decline(); }
    void OnClickBtnContinue();
    void OnClickBtnNoThank();
    void Decline();

private:
    void ResetBar();
    void FillBar(int progressPercent, int stars);
    void StartPulse();
    Engine::Routine Countdown();
    void ShowSecondsLeft();
    void RestRings();
    Engine::RoutineId countdown_ = 0;
    int shownSeconds_ = -1;
};

}  // namespace Tonvale
