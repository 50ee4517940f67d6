/*
 * Measures how much later a player perceives sound than picture and stores the difference as the
 * audio offset. A run goes from IDLE through HEARD and SEEN back to IDLE: Update fires the clicks
 * or flashes and moves the phases on, Tap collects signed offsets, and Finish turns the two lists
 * into a result. Both phases share one schedule and the unscaled clock, so a habit of tapping
 * equally early or late in both cancels out in the subtraction. The minus, plus and reset buttons
 * change the stored offset without a run.
 */
#include "frontend/settings/CalibrationPage.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "frontend/kit/NeonUi.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/GameResources.h"
#include "player/Localization.h"
#include "player/PlayerStore.h"
#include "player/SoundEffectData.h"
#include "services/LogEventController.h"

namespace Tonvale {

namespace {

// Reorders the caller's vector and returns 0 for an empty one. For {30, 10, 20, 40} mid is 2, the
// upper value is 30, the largest value before it is 20, and the result is 25.
double Median(std::vector<double>& values) {
    if (values.empty()) return 0;
    const size_t mid = values.size() / 2;
    std::nth_element(values.begin(), values.begin() + static_cast<long>(mid), values.end());
    const double upper = values[mid];
    if (values.size() % 2 == 1) return upper;
    // nth_element leaves nothing greater than the upper value in front of it, so the largest of
    // those is the other middle value and no full sort is needed.
    const double lower = *std::max_element(values.begin(), values.begin() + static_cast<long>(mid));
    return (lower + upper) / 2;
}

// A few wild taps hardly move this measure: {10, 20, 90} has median 20 and deviations 10, 0 and
// 70, which gives 10.
double MedianAbsoluteDeviation(const std::vector<double>& values, double median) {
    std::vector<double> deviations;
    deviations.reserve(values.size());
    for (double v : values) deviations.push_back(std::fabs(v - median));
    return Median(deviations);
}

std::string Filled(int row, long value) {
    std::string text = Localization::Text(row);
    if (size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, std::to_string(value));
    return text;
}

void SetLabel(const Engine::Handle<Engine::Text>& label, const std::string& text) {
    if (Engine::Text* l = label.Get()) {
        NeonUi::ApplyLanguage(*l);
        l->SetText(text);
    }
}

}  // namespace

// Takes copies because Median reorders its input. Medians of 0.120 s heard and 0.040 s seen give
// an offset of 80 ms; deviations of 0.03 s and 0.04 s combine to a spread of 50 ms.
CalibrationPage::Result CalibrationPage::Measure(std::vector<double> heard, std::vector<double> seen) {
    const double heardMedian = Median(heard);
    const double seenMedian = Median(seen);
    const double a = MedianAbsoluteDeviation(heard, heardMedian);
    const double b = MedianAbsoluteDeviation(seen, seenMedian);
    return {(heardMedian - seenMedian) * 1000.0, std::sqrt(a * a + b * b) * 1000.0};
}

void CalibrationPage::Awake() {
    // A clip that is already set is kept. If none is found the clip stays null, and the phase then
    // runs without a sound.
    if (!clickClip)
        if (GameResources* resources = GameResources::Exists() ? GameResources::Instance() : nullptr)
            if (resources->soundEffects)
                if (const auto* entry = resources->soundEffects->Find("Button_Click")) clickClip = entry->clip;
    clickSource.SetLoop(false);
    Engine::Handle<CalibrationPage> self(this);
    // The actions capture nothing, so they convert to plain function pointers; the page is passed
    // in from the handle at each click.
    auto wire = [self](const Engine::Handle<Engine::Button>& button, void (*action)(CalibrationPage&)) {
        if (Engine::Button* b = button.Get())
            b->onClick.Subscribe([self, action] {
                if (CalibrationPage* page = self.Get()) action(*page);
            });
    };
    wire(startButton, [](CalibrationPage& p) { p.StartCalibration(); });
    wire(resetButton, [](CalibrationPage& p) { p.ResetOffset(); });
    wire(minusButton, [](CalibrationPage& p) { p.Nudge(-p.stepMs); });
    wire(plusButton, [](CalibrationPage& p) { p.Nudge(p.stepMs); });
}

// The last spread is not cleared here, so a finished calibration's spread is shown again on
// return.
void CalibrationPage::OnEnable() {
    phase_ = Phase::IDLE;
    SetFlash(false);
    SetLabel(instructionText, Localization::Text(kTextHint));
    SetLabel(countText, "");
    ShowOffset();
}

void CalibrationPage::OnDisable() {
    // Leaving the page stops a calibration half way; nothing is stored.
    phase_ = Phase::IDLE;
    clickSource.Stop();
}

// Also restarts a run already under way. The stored offset stays until Finish has enough taps to
// replace it.
void CalibrationPage::StartCalibration() {
    heard_.clear();
    seen_.clear();
    spreadMs_ = -1;
    LogEventController::LogEvent("Button_Click_Setting_AudioTiming_Start", "");
    BeginPhase(Phase::HEARD);
}

void CalibrationPage::BeginPhase(Phase phase) {
    phase_ = phase;
    phaseStart_ = Engine::Time::unscaledTime();
    nextEvent_ = 0;
    // The -1 marks events that have not fired. Tap reads only the entries below nextEvent_, so it
    // never takes one for a time.
    fired_.assign(static_cast<size_t>(eventsPerPhase), -1.0);
    SetFlash(false);
    SetLabel(instructionText, Localization::Text(phase == Phase::HEARD ? kTextHeard : kTextSeen));
    SetLabel(countText, "0 / " + std::to_string(eventsPerPhase));
}

void CalibrationPage::SetFlash(bool lit) {
    if (Engine::Image* tile = flashTile.Get()) tile->SetColor(lit ? NeonUi::kCyan : NeonUi::kCyan.WithAlpha(0.15f));
    flashOffAt_ = lit ? Engine::Time::unscaledTime() + flashSeconds : -1;
}

void CalibrationPage::Update() {
    const double now = Engine::Time::unscaledTime();
    if (flashOffAt_ >= 0 && now >= flashOffAt_) SetFlash(false);
    if (phase_ == Phase::IDLE) return;
    // Polled before the events fire, so a press on the very frame of an event is matched against
    // that event's scheduled time.
    if (Engine::Input::GetKeyDown(Engine::KeyCode::Space)) Tap();
    // A loop, so a long frame catches up. With the phase started at 100 s, events are due at 101.2
    // and 101.8; after a stall until 101.9 both fire and both are timed 101.9.
    while (nextEvent_ < eventsPerPhase && now >= EventTime(nextEvent_)) {
        // The event is timed when it actually fires, on this frame.
        fired_[static_cast<size_t>(nextEvent_)] = now;
        if (phase_ == Phase::HEARD) {
            if (clickClip) clickSource.PlayOneShot(clickClip);
        } else {
            SetFlash(true);
        }
        ++nextEvent_;
        SetLabel(countText, std::to_string(nextEvent_) + " / " + std::to_string(eventsPerPhase));
    }
    // Half an interval after the last event the phase is over: taps later than that match nothing.
    if (nextEvent_ >= eventsPerPhase && now >= EventTime(eventsPerPhase - 1) + interval / 2) {
        // With the default settings the last of 20 events is due 12.6 s into the phase, so the
        // phase ends at 12.9 s.
        if (phase_ == Phase::HEARD)
            BeginPhase(Phase::SEEN);
        else
            Finish();
    }
}

void CalibrationPage::OnPointerDown(Engine::PointerEventData&) { Tap(); }

void CalibrationPage::Tap() {
    if (phase_ == Phase::IDLE) return;
    const double now = Engine::Time::unscaledTime();
    // The nearest event within half an interval: one that fired (at its frame), or the next one
    // (at its scheduled time) for a tap that anticipates it. Other taps are ignored.
    double best = interval / 2;
    bool matched = false;
    // Includes the next event still to come; once all have fired, the index stops at the last one.
    const int last = std::min(nextEvent_, eventsPerPhase - 1);
    for (int i = 0; i <= last; ++i) {
        const double at = i < nextEvent_ ? fired_[static_cast<size_t>(i)] : EventTime(i);
        const double offset = now - at;
        // The comparison is strict, so a tap exactly half an interval away is ignored. With one
        // event fired at 101.21 and the next due at 101.8, a tap at 101.7 is 0.49 late for the
        // first, which is too far, and is kept as -0.10 for the second.
        if (std::fabs(offset) < std::fabs(best)) {
            best = offset;
            matched = true;
        }
    }
    if (matched) (phase_ == Phase::HEARD ? heard_ : seen_).push_back(best);
}

void CalibrationPage::Finish() {
    phase_ = Phase::IDLE;
    SetFlash(false);
    SetLabel(countText, "");
    // Each phase must reach minTaps on its own; otherwise the stored offset is left as it was.
    if (static_cast<int>(heard_.size()) < minTaps || static_cast<int>(seen_.size()) < minTaps) {
        SetLabel(instructionText, Localization::Text(kTextTooFew));
        return;
    }
    const Result result = Measure(heard_, seen_);
    spreadMs_ = result.spreadMs;
    // Rounded to whole milliseconds before clamping: with the default limit 612.4 becomes 612 and
    // is stored as 500.
    PlayerStore::SetAudioOffsetMs(std::clamp(static_cast<int>(std::lround(result.offsetMs)), -limitMs, limitMs));
    SetLabel(instructionText, Localization::Text(kTextHint));
    ShowOffset();
    LogEventController::LogEvent(
        "Button_Click_Setting_AudioTiming_Done_" + std::to_string(PlayerStore::GetAudioOffsetMs()), "");
}

// Starts from the stored offset, so presses add up until the limit: 498 plus 5 is stored as 500.
void CalibrationPage::Nudge(int milliseconds) {
    PlayerStore::SetAudioOffsetMs(std::clamp(PlayerStore::GetAudioOffsetMs() + milliseconds, -limitMs, limitMs));
    ShowOffset();
}

void CalibrationPage::ResetOffset() {
    PlayerStore::ResetAudioOffset();
    // The spread described the measured offset, which the reset has just replaced.
    spreadMs_ = -1;
    ShowOffset();
}

void CalibrationPage::ShowOffset() {
    SetLabel(offsetText, Filled(kTextOffset, PlayerStore::GetAudioOffsetMs()));
    // A negative spread means there is no measurement, and the label is left blank.
    SetLabel(spreadText, spreadMs_ >= 0 ? Filled(kTextSpread, std::lround(spreadMs_)) : "");
}

}  // namespace Tonvale
