/*
 * Settles the continue offer before OpenContinue returns, and keeps a count of results with the
 * last outcome.
 */
#include "level/DefaultRunEndPopups.h"

#include "level/GameController.h"
#include "platform/core/Log.h"

namespace Tonvale {

void DefaultRunEndPopups::OpenContinue() {
    GameController* game = GameController::Instance();
    if (continueAnswer == Answer::Watch) {
        Engine::Debug::Log("[Level] continue offer: watch");
        if (game) game->ContinueRun();
    } else {
        Engine::Debug::Log("[Level] continue offer: decline");
        // The game then asks its popups for the results, so with this object in that role
        // ShowResults runs inside this call.
        if (game) game->DeclineContinue();
    }
}

void DefaultRunEndPopups::ShowResults(bool won) {
    ++resultsShown;
    lastWon = won;
    Engine::Debug::Log(won ? "[Level] results: won" : "[Level] results: failed");
}

void DefaultRunEndPopups::OpenResults() {
    ++resultsShown;
    lastWon = false;
    Engine::Debug::Log("[Level] results");
}

}  // namespace Tonvale
