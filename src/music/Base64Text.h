#pragma once
// Base64 of stored texts. White space anywhere in the text is skipped, as the platform decoder
// does, so a file saved with a trailing line break still reads.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace Tonvale::BeatAudio::Base64Text {

std::optional<std::vector<uint8_t>> Decode(std::string_view text);

}  // namespace Tonvale::BeatAudio::Base64Text
