#pragma once
// The stored catalogue file read a piece at a time: Base64 decoded, taken as UTF-8, unmasked and
// parsed as it is read, each entry handed over as soon as it is complete. Nothing of the size of
// the file is ever held, and the result is the one CatalogueCodec::Decode gives for the same text.
#include <filesystem>
#include <string_view>

#include "music/CatalogueReader.h"

namespace Tonvale::BeatAudio {

class CatalogueStream {
public:
    enum class Outcome {
        Read,       // a catalogue: every entry was handed over
        Empty,      // no file, or an empty one: nothing was handed over
        NotBase64,  // the file is not Base64 text (entries before the fault may have been handed over)
        NotJson,    // the unmasked text is not JSON, or not an object (likewise)
    };
    struct Result {
        Outcome outcome = Outcome::Empty;
        int32_t numberSong = 0;
        std::string error;  // the parser's message for NotJson
    };

    static Result ReadFile(const std::filesystem::path& path, std::string_view key, const CatalogueReader::Sink& sink);
    // The same decoding over file text in memory, fed to the parser in pieces of pieceBytes.
    static Result ReadText(std::string_view fileText, std::string_view key, const CatalogueReader::Sink& sink,
                           size_t pieceBytes = kPieceBytes);

    static constexpr size_t kPieceBytes = 64 * 1024;  // Base64 characters read at a time
};

}  // namespace Tonvale::BeatAudio
