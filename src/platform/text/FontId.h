#pragma once
// The faces the text engine can draw with. The order is the order of the font table in FontSet.cpp.
#include <cstdint>

namespace Engine {

enum class FontId : std::uint8_t {
    Sans,  // Latin, Cyrillic, Greek, Vietnamese
    SansBold,
    Arabic,       // Persian and Arabic
    Devanagari,   // Hindi
    CjkJapanese,  // the CJK faces share one collection file and load on first use
    CjkKorean,
    CjkSimplified,
    CjkTraditional,
    CjkHongKong,
    Icon,  // private-use icon glyphs U+F000..U+F2FF
    Count
};

}  // namespace Engine
