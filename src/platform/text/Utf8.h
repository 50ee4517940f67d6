#pragma once
// UTF-8 to code points. Malformed bytes become U+FFFD so a bad string still lays out.
#include <string_view>
#include <cstdint>
#include <vector>

namespace Engine {

// Appends the code points of text to points and the byte offset of each to offsets.
void DecodeUtf8(std::string_view text, std::vector<std::uint32_t>& points, std::vector<int>& offsets);

}  // namespace Engine
