#pragma once
// The play scene's continue offer and results as the run controller opens them: the real popups
// behind the run controller's IEndRunPopups.
#include "level/IEndRunPopups.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace Tonvale {

class DeadPopup;
class PopupGameOver;

class EndRunPopups final : public Engine::Behaviour, public IEndRunPopups {
public:
    Engine::Handle<DeadPopup> continuePopup;
    Engine::Handle<PopupGameOver> resultsPopup;

    void OpenContinue() override;
    void ShowResults(bool won) override;
    void OpenResults() override;
};

}  // namespace Tonvale
