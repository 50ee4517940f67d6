/*
 * Moves a ball along a row of tiles, one hop per beat in an endless loop, computing its position
 * afresh from the clock so that no state is carried between frames.
 */
#include "frontend/settings/HelpHop.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/ui/RectTransform.h"

namespace Tonvale {

void HelpHop::Update() {
    Engine::RectTransform* b = ball.Get();
    if (!b || beatSeconds <= 0) return;
    const int hops = static_cast<int>(tiles.size()) - 1;
    const double beats = Engine::Time::unscaledTime() / beatSeconds;
    // Four tiles make three hops: at beat 7.25 this is hop 1, from tile 1 to tile 2, with t at
    // 0.25.
    const int hop = static_cast<int>(std::fmod(std::floor(beats), hops));
    const float t = static_cast<float>(beats - std::floor(beats));
    Engine::RectTransform* from = tiles[hop].Get();
    Engine::RectTransform* to = tiles[hop + 1].Get();
    if (!from || !to) return;
    const Engine::Vector2 a = from->anchoredPosition(), c = to->anchoredPosition();
    // The last term is 0 at both ends and peaks at hopHeight when t is 0.5.
    b->SetAnchoredPosition({a.x + (c.x - a.x) * t, a.y + restY + 4 * hopHeight * t * (1 - t)});
    // The tile just left still dips a little after the landing on it.
    for (size_t i = 0; i < tiles.size(); ++i)
        if (Engine::RectTransform* tile = tiles[i].Get()) {
            const float dip = static_cast<int>(i) == hop ? (1 - t) * (1 - t) : 0.0f;
            tile->transform().SetLocalScale({1 + 0.12f * dip, 1 - 0.2f * dip, 1});
        }
}

}  // namespace Tonvale
