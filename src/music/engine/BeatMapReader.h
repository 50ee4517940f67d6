#pragma once
// Beat-map text to Song, shared by BeatAudio's loaders, the level generator's fallback and the
// content tool, so all of them build the same Song from the same file.
#include <string_view>

#include "music/Song.h"

namespace Tonvale::BeatAudio {

class BeatMapReader {
public:
    // Parses plain beat-map JSON; no record gives the empty Song.
    static GameInterface::Song LoadSongFromString(std::string_view text);
    // What the loaders do once the reader has delivered a text: an empty text (missing or empty
    // file, failed decipher) logs the error "File saved is failed" and gives the empty Song; so
    // does, with its own line, a map BeatMapCheck::PlayProblem refuses or one over its size.
    // Beats out of time order are sorted (and renumbered) here, once.
    static GameInterface::Song SongFromLoadedText(std::string_view text);
    // A stored file's text, plain or enciphered (marker check, decipher with the content pass
    // phrase, then SongFromLoadedText).
    static GameInterface::Song SongFromStoredText(std::string_view storedText);
};

}  // namespace Tonvale::BeatAudio
