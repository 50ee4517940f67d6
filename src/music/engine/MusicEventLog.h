#pragma once
// The event lines of the music content (load, download and play events). They go to the game's
// event recorder once it is installed; before that, and in tools without one, to the console.
#include <string_view>

namespace Tonvale::BeatAudio {

using MusicEventSink = void (*)(std::string_view text);

// Where the events go from now on; nullptr returns them to the console.
void SetMusicEventSink(MusicEventSink sink);
void LogMusicEvent(std::string_view text);

}  // namespace Tonvale::BeatAudio
