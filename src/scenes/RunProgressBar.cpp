/*
 * Each frame turns the controller's song time into a fill fraction of the map's song length.
 */
#include "scenes/RunProgressBar.h"

#include <cmath>

#include "level/GameController.h"
#include "level/GenMap.h"
#include "platform/ui/Image.h"

namespace Tonvale {

void RunProgressBar::Update() {
    Engine::Image* image = fill.Get();
    if (!image || !GameController::Exists() || !GenMap::Exists()) return;
    const GameController* game = GameController::Instance();
    const GenMap* map = GenMap::Instance();
    // Guards the division below: without a length the bar keeps its last fill.
    if (map->songLength <= 0) return;
    // Endless loops start the bar again.
    const float t = game->loopsCompleted > 0 ? std::fmod(game->songTime, map->songLength) : game->songTime;
    image->SetFillAmount(t / map->songLength);
}

}  // namespace Tonvale
