#pragma once
// How a catalogue entry is unlocked; the numbers are what files store. Every song is available
// to the player, so this is carried, not enforced.
#include <cstdint>

namespace Tonvale::BeatAudio::Data {

enum class UnlockCondition : int32_t {
    Free = 0,
    WatchVideo = 1,
    Stars = 2,
    SoftCurrency = 3,
    HardCurrency = 4,
    Level = 5,
    Mission = 6,
    Event = 7,
};

}  // namespace Tonvale::BeatAudio::Data
