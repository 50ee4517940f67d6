/*
 * Removes spaces, tabs and line breaks, then leaves decoding, and the verdict on other characters,
 * to the platform's Base64 decoder.
 */
#include "music/Base64Text.h"

#include <algorithm>
#include <string>

#include "platform/crypto/Crypto.h"

namespace Tonvale::BeatAudio::Base64Text {

std::optional<std::vector<uint8_t>> Decode(std::string_view text) {
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    // Text without white space is decoded straight away, which saves the copy.
    if (std::none_of(text.begin(), text.end(), isSpace)) return Engine::Crypto::Base64Decode(text);
    std::string compact;
    compact.reserve(text.size());
    std::copy_if(text.begin(), text.end(), std::back_inserter(compact), [&](char c) { return !isSpace(c); });
    return Engine::Crypto::Base64Decode(compact);
}

}  // namespace Tonvale::BeatAudio::Base64Text
