#pragma once
// The known-grid set: songs of the demo synthesiser at tempi and in shapes the demo set does not
// have (60 to 200 BPM, a tempo change, a drifting tempo, a silent middle), written once into a folder
// as NAME.ogg with their true beats in NAME.beats and, where the song has one, the span without
// beats in NAME.quiet ("from to" in seconds).
#include <filesystem>

namespace Eval {

// Renders the songs that are not in the folder yet. False when a file cannot be written.
bool WriteKnownGridSet(const std::filesystem::path& folder);

}  // namespace Eval
