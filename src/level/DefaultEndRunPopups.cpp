/*
 * Replies to the continue offer within the call itself and records results as a count and a last
 * outcome.
 */
#include "level/DefaultEndRunPopups.h"

#include "level/GameController.h"
#include "platform/core/Log.h"

namespace Tonvale {

void DefaultEndRunPopups::OpenContinue() {
    GameController* game = GameController::Instance();
    if (continueAnswer == Answer::Watch) {
        Engine::Debug::Log("[Level] continue offer: watch");
        if (game) game->ContinueRun();
    } else {
        Engine::Debug::Log("[Level] continue offer: decline");
        // Comes back into ShowResults before returning when this object is the game's popups, so
        // resultsShown has then already gone up.
        if (game) game->DeclineContinue();
    }
}

void DefaultEndRunPopups::ShowResults(bool won) {
    ++resultsShown;
    lastWon = won;
    Engine::Debug::Log(won ? "[Level] results: won" : "[Level] results: failed");
}

void DefaultEndRunPopups::OpenResults() {
    ++resultsShown;
    lastWon = false;
    Engine::Debug::Log("[Level] results");
}

}  // namespace Tonvale
