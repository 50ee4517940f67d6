#pragma once
// Stands in for the continue and results popups where the level runs without the end-of-run
// screens (the level's own tests and benchmarks): logs each call and answers the continue offer at
// once (declining by default), so a run always ends cleanly.
#include "level/IEndRunPopups.h"
#include "platform/core/Behaviour.h"

namespace Tonvale {

class DefaultEndRunPopups final : public Engine::Behaviour, public IEndRunPopups {
public:
    enum class Answer { Decline, Watch };
    Answer continueAnswer = Answer::Decline;  // Watch: revive at once, as after a watched ad
    int resultsShown = 0;                     // results opened in this scene
    bool lastWon = false;

    void OpenContinue() override;
    void ShowResults(bool won) override;
    void OpenResults() override;
};

}  // namespace Tonvale
