/*
 * Parses six or eight hex digits, with or without a leading "#", and gives nullopt for anything
 * else.
 */
#include "player/ColorText.h"

#include <charconv>
#include <cstdint>

namespace Tonvale {

std::optional<Engine::Color> ColorText::Parse(std::string_view text) {
    if (text.starts_with("#")) text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return std::nullopt;
    uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    // from_chars stops at the first non-hex character, so "12G456" is caught by the end check.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (text.size() == 6) return Engine::Color::Hex(value);
    // "#11223380" gives 0x112233 with alpha 128/255.
    return Engine::Color::Hex(value >> 8, static_cast<float>(value & 0xff) / 255.0f);
}

}  // namespace Tonvale
