#pragma once
// The event lines of the music content (load, download and play events). They go to the console
// log until the game's event recorder exists; this is the one place to route them there.
#include <string_view>

#include "platform/core/Log.h"

namespace Tonvale::BeatAudio {

inline void LogMusicEvent(std::string_view text) { Engine::Debug::Log(text); }

}  // namespace Tonvale::BeatAudio
