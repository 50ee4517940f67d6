#pragma once
// The event lines of the music content (load, download and play events). They go to the console
// log; this is the one place that decides where they go.
#include <string_view>

#include "platform/core/Log.h"

namespace Tonvale::BeatAudio {

inline void LogMusicEvent(std::string_view text) { Engine::Debug::Log(text); }

}  // namespace Tonvale::BeatAudio
