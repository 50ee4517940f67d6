#pragma once
// The play scene's canvas: score, perfect and good banners with the combo digits, the song's
// progress bar, and the tap-to-start overlay with its settings button.
#include "level/LevelRig.h"

namespace Tonvale {

class InGameHud {
public:
    static void Build(const LevelRig::Objects& level);
};

}  // namespace Tonvale
