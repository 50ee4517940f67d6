#pragma once
// UTF-8 decoding with one rule for every reader: each ill-formed sequence (stray or cut bytes,
// overlong forms, surrogates, values past U+10FFFF) becomes one U+FFFD per maximal subpart, as
// Unicode recommends, so a bad string still lays out and a bad file still reads.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Appends the code points of text to points and the byte offset of each to offsets (a
// replacement's offset is where its ill-formed bytes start).
void DecodeUtf8(std::string_view text, std::vector<std::uint32_t>& points, std::vector<int>& offsets);

bool IsValidUtf8(std::string_view bytes);
// Bytes decoded as UTF-8 text and encoded again: valid input comes back unchanged.
std::string SanitizeUtf8(std::string_view bytes);

}  // namespace Engine
