#pragma once
// The end-of-run screens' one way to play a named effect: nothing when no sound controller lives.
#include <string_view>

#include "player/SoundController.h"

namespace Tonvale::EndRun {

inline void PlayEffect(std::string_view name) {
    if (SoundController::Exists())
        if (SoundController* sound = SoundController::Instance()) sound->PlayEffect(name);
}

}  // namespace Tonvale::EndRun
