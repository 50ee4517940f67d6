#pragma once
// One run as the run report records it. A run still in progress reads as it stands (finished false).
#include <cstdint>

namespace Tonvale {

struct RunStats {
    int32_t songId = -1;
    int score = 0;
    int stars = 0;
    int progressPercent = 0;
    int landings = 0;  // scored landings (the first tile scores nothing)
    int perfects = 0;
    int deaths = 0;
    bool finished = false;  // the run is over: the results were reached
    bool endless = false;
    int loopsCompleted = 0;
    float speedFactor = 1.0f;  // at the time of the record
    int runCoins = 0;
    bool playing = false;  // the ball is in play (not waiting for a tap, not ended)
    // Each landing against the music's position of its beat, milliseconds (positive: seen later).
    float landingOffsetP50Ms = 0;
    float landingOffsetP99Ms = 0;
    int landingOffsetSamples = 0;  // landings timed (a run without music times none)
};

}  // namespace Tonvale
