#pragma once
// The audio timing page: the player taps along with a steady click they hear, then with a tile
// that flashes without a sound. Each tap is timed against the nearest click or flash; the
// difference of the two median offsets is how much later the sound reaches the player than the
// picture, stored as the audio offset the play scene shifts its picture by. The page shows the
// offset and the spread of the taps; it can be reset to the device's reported latency and set by
// hand in 5 ms steps.
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/ui/PointerEvents.h"

namespace Engine {
class AudioClip;
class Button;
class Image;
class Text;
}  // namespace Engine

namespace Tonvale {

class CalibrationPage final : public Engine::Behaviour, public Engine::IPointerDownHandler {
public:
    enum class Phase { IDLE, HEARD, SEEN };

    float interval = 0.6f;       // seconds between clicks, and between flashes
    float leadIn = 1.2f;         // seconds from the start of a phase to its first click or flash
    int eventsPerPhase = 20;     // clicks, then flashes
    int minTaps = 16;            // taps each phase needs for a result
    float flashSeconds = 0.12f;  // how long the tile lights up
    int stepMs = 5;              // one press of the minus or plus button
    int limitMs = 500;           // the offset stays within ±limitMs

    Engine::Handle<Engine::Button> startButton, resetButton, minusButton, plusButton;
    Engine::Handle<Engine::Image> flashTile;  // lights up in the silent phase; dim otherwise
    Engine::Handle<Engine::Text> instructionText, offsetText, spreadText, countText;
    std::shared_ptr<Engine::AudioClip> clickClip;  // the packaged "Button_Click" when unset
    Engine::AudioSource clickSource;               // plays even while sound effects are off

    static constexpr int kTextHeard = 110, kTextSeen = 111, kTextOffset = 114, kTextSpread = 115, kTextTooFew = 116,
                         kTextHint = 125;

    Phase phase() const { return phase_; }
    int firedCount() const { return nextEvent_; }  // clicks or flashes of this phase so far
    double lastSpreadMs() const { return spreadMs_; }

    void StartCalibration();
    void Tap();                    // a tap now
    void Nudge(int milliseconds);  // the offset by hand
    void ResetOffset();

    // The result of two phases' tap offsets (seconds): the offset in milliseconds (heard minus
    // seen median) and the spread (the two phases' median absolute deviations combined).
    struct Result {
        double offsetMs = 0;
        double spreadMs = 0;
    };
    static Result Measure(std::vector<double> heard, std::vector<double> seen);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnPointerDown(Engine::PointerEventData& data) override;

private:
    void BeginPhase(Phase phase);
    void Finish();
    void ShowOffset();
    void SetFlash(bool lit);
    double EventTime(int index) const { return phaseStart_ + leadIn + interval * index; }

    Phase phase_ = Phase::IDLE;
    double phaseStart_ = 0;
    int nextEvent_ = 0;  // index of the next click or flash to fire
    double flashOffAt_ = -1;
    std::vector<double> heard_, seen_;  // tap offsets of each phase, seconds
    std::vector<double> fired_;         // when each event of the phase fired
    double spreadMs_ = -1;              // of the last calibration; < 0 before one
};

}  // namespace Tonvale
