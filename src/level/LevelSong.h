#pragma once
// The selected song as the play scene needs it: its id, name, content file names and difficulty.
// The scene builder fills it from the game data's selection.
#include <cstdint>
#include <string>

#include "music/HardSong.h"

namespace Tonvale {

struct LevelSong {
    int32_t id = -1;  // -1: not set; the generator then reads the game data's selection
    std::string name;
    std::string sourceAudio;  // audio file name
    std::string sourceBeat;   // beat-map file name
    BeatAudio::Data::HardSong hard = BeatAudio::Data::HardSong::Easy;
};

}  // namespace Tonvale
