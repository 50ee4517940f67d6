#pragma once
// UTF-8 checks with the platform's decoding rule: every ill-formed sequence (overlong forms,
// surrogates, values past U+10FFFF, cut sequences) becomes one U+FFFD per maximal subpart.
#include <string>
#include <string_view>

namespace Tonvale::BeatAudio::Utf8 {

bool IsValid(std::string_view bytes);
// Bytes decoded as UTF-8 text and encoded again: valid input comes back unchanged.
std::string Sanitize(std::string_view bytes);

}  // namespace Tonvale::BeatAudio::Utf8
