/*
 * Passes the run's end on to the continue and results popups through handles, so a call does
 * nothing once its popup is gone.
 */
#include "endrun/RunEndPopups.h"

#include "endrun/DeadPopup.h"
#include "endrun/PopupGameOver.h"

namespace Tonvale {

void RunEndPopups::OpenContinue() {
    if (DeadPopup* popup = continuePopup.Get()) popup->Open();
}

void RunEndPopups::ShowResults(bool won) {
    if (PopupGameOver* popup = resultsPopup.Get()) popup->ShowResults(won);
}

void RunEndPopups::OpenResults() {
    if (PopupGameOver* popup = resultsPopup.Get()) popup->Open();
}

}  // namespace Tonvale
