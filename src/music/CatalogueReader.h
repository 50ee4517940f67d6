#pragma once
// The catalogue's inner JSON read entry by entry: the parser's events fill the entries as they
// come, so no tree of the whole text is ever built (a tree of a large catalogue is many times the
// size of the catalogue itself). The result is the one the tree reader gives for the same text:
// exact keys, the last of repeated keys wins, absent, null or mistyped values keep the defaults,
// entries that are not objects are skipped, nested entries deeper than SongInfor::kMaxNestedDepth
// are dropped, and anything but an object gives no catalogue.
#include <optional>
#include <string>
#include <string_view>

#include "music/ListSong.h"

namespace Tonvale::BeatAudio {

class CatalogueReader {
public:
    // Nothing for text that is not JSON (the parser's message in *error) or not a JSON object.
    static std::optional<ListSong> Read(std::string_view text, std::string* error = nullptr);
};

}  // namespace Tonvale::BeatAudio
