/*
 * Passes the run controller's calls on to the popups behind the two handles; a call whose handle
 * is empty does nothing.
 */
#include "endrun/EndRunPopups.h"

#include "endrun/DeadPopup.h"
#include "endrun/PopupGameOver.h"

namespace Tonvale {

void EndRunPopups::OpenContinue() {
    if (DeadPopup* popup = continuePopup.Get()) popup->Open();
}

void EndRunPopups::ShowResults(bool won) {
    if (PopupGameOver* popup = resultsPopup.Get()) popup->ShowResults(won);
}

void EndRunPopups::OpenResults() {
    if (PopupGameOver* popup = resultsPopup.Get()) popup->Open();
}

}  // namespace Tonvale
