#pragma once
// Coins jumping out of a coin icon and flying to a coin counter: copies of the icon, each carrying
// a share of the amount, which it hands over as it lands. Only the picture moves: whoever flies the
// coins has credited them already.
#include <cstdint>
#include <functional>

#include "platform/core/Handle.h"

namespace Engine {
class RectTransform;
}  // namespace Engine

namespace Tonvale {

struct CoinFlight {
    Engine::Handle<Engine::RectTransform> icon;    // copied for each flying coin
    Engine::Handle<Engine::RectTransform> target;  // the counter the copies fly to
    int maxCopies = 40;                            // copies shown at most; each carries a share
    float burst = 50;                              // canvas units a coin jumps out of the icon
    float burstSeconds = 0.3f;
    float flightSeconds = 1;  // first coin's flight to the counter
    float flightStep = 0.2f;  // each later coin flies this much longer

    // Gets a landing copy's share; all of an amount lands, whatever the count of copies.
    using Land = std::function<void(int64_t share)>;
    // count coins fly, in at most maxCopies copies (unscaled time when realTime). Without an icon
    // or a counter to fly to, land gets the whole amount at once.
    void Fly(int count, bool realTime, const Land& land) const;
};

}  // namespace Tonvale
