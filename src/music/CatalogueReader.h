#pragma once
// The catalogue's inner JSON read entry by entry: the parser's events fill the entries as they
// come, so no tree of the whole text is ever built (a tree of a large catalogue is many times the
// size of the catalogue itself). The result is the one the tree reader gives for the same text:
// exact keys, the last of repeated keys wins, absent, null or mistyped values keep the defaults,
// entries that are not objects are skipped, nested entries deeper than SongInfor::kMaxNestedDepth
// are dropped, and anything but an object gives no catalogue.
#include <cstdint>
#include <functional>
#include <istream>
#include <optional>
#include <string>
#include <string_view>

#include "music/ListSong.h"

namespace Tonvale::BeatAudio {

class CatalogueReader {
public:
    // Where entries go as they are read.
    struct Sink {
        std::function<void(Data::SongInfor&&)> entry;  // each entry as soon as it is complete, in file order
        std::function<void()> restart;                 // the file starts its list again: drop the entries so far
    };
    struct Result {
        bool parsed = false;    // the text is JSON (else error holds the parser's message)
        bool isObject = false;  // and its root an object: a catalogue
        int32_t numberSong = 0;
        std::string error;
    };
    // The entries of a text, or of a stream read a piece at a time; entries handed over before a
    // parse error stay handed over.
    static Result ReadEntries(std::string_view text, const Sink& sink);
    static Result ReadEntries(std::istream& in, const Sink& sink);

    // Nothing for text that is not JSON (the parser's message in *error) or not a JSON object.
    static std::optional<ListSong> Read(std::string_view text, std::string* error = nullptr);
};

}  // namespace Tonvale::BeatAudio
