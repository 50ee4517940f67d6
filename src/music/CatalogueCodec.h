#pragma once
// The catalogue file: Base64 of the inner JSON's UTF-8 bytes, each XORed with one byte folded from
// the catalogue key. Reading passes the decoded bytes through a UTF-8 text before unmasking, so a
// file survives only while its masked bytes are valid UTF-8 (an ASCII text with an ASCII key
// always does); Encode refuses anything else instead of writing a file that reads back damaged.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "music/ListSong.h"

namespace Tonvale::BeatAudio {

class CatalogueCodec {
public:
    // XOR of all key bytes; 0 for an empty key.
    static uint8_t KeyFold(std::string_view key);

    // Base64 to bytes, taken as UTF-8 text; nullopt when the text is not Base64.
    static std::optional<std::string> base64Decode(std::string_view text);
    // Masks data in place with the key's fold and returns the result taken as UTF-8 text.
    // direction only swaps the XOR's operands, so it never changes the result.
    static std::string xorIt(std::string& data, std::string_view key, int direction);

    // File text to the inner JSON text. Empty or non-Base64 text gives nothing (the latter logged).
    static std::optional<std::string> DecodeText(std::string_view fileText, std::string_view key);
    // File text to catalogue; nothing when DecodeText fails or the JSON gives no record.
    static std::optional<ListSong> Decode(std::string_view fileText, std::string_view key);

    // Inner JSON text to file text. Refuses (nothing, reason in error) text that is not valid
    // UTF-8 or whose masked bytes would not survive the read's UTF-8 round trip.
    static std::optional<std::string> Encode(std::string_view innerJson, std::string_view key,
                                             std::string* error = nullptr);
    // A catalogue to file text; non-ASCII characters are written as \u escapes so that any ASCII
    // key works. Refused only for a key whose fold is 0x80 or more.
    static std::optional<std::string> EncodeCatalogue(const ListSong& catalogue, std::string_view key,
                                                      std::string* error = nullptr);
};

}  // namespace Tonvale::BeatAudio
