#pragma once
// The continue offer and the results of a run, as the run controller opens them. The scene puts a
// component implementing this on the object GameController::popups names. The continue offer
// answers through GameController::ContinueRun or GameController::DeclineContinue.
namespace Tonvale {

class IEndRunPopups {
public:
    virtual void OpenContinue() = 0;         // first end of the ball in a run
    virtual void ShowResults(bool won) = 0;  // song completed, or the continue declined (with its event)
    virtual void OpenResults() = 0;          // second end of the ball: the results directly, no event

protected:
    ~IEndRunPopups() = default;
};

}  // namespace Tonvale
