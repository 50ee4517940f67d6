#pragma once
// The small moving picture of the help page: a ball hops from tile to tile on a steady beat, the
// tile it lands on dips and glows, then the hops start over from the first tile.
#include <array>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace Engine {
class RectTransform;
}

namespace Tonvale {

class HelpHop final : public Engine::Behaviour {
public:
    Engine::Handle<Engine::RectTransform> ball;
    std::array<Engine::Handle<Engine::RectTransform>, 4> tiles;
    float beatSeconds = 0.5f;  // one hop
    float hopHeight = 150;     // canvas units at the top of a hop
    float restY = 40;          // the ball's height above a tile's centre when resting on it

    void Update() override;
};

}  // namespace Tonvale
