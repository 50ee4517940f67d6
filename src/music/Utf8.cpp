/*
 * Checks and repairs UTF-8 in one pass from left to right. SequenceLength judges the sequence at
 * one position; IsValid stops at the first bad one, while Sanitize replaces it and goes on behind
 * it. Both loops end because each step moves forward by at least one byte.
 */
#include "music/Utf8.h"

#include <cstdint>

namespace Tonvale::BeatAudio::Utf8 {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Length of the well-formed sequence at `at`, or 0 with `consumed` set to the maximal subpart
// (at least one byte) that one replacement character stands for.
size_t SequenceLength(std::string_view bytes, size_t at, size_t& consumed) {
    auto byte = [&](size_t i) { return static_cast<uint8_t>(bytes[i]); };
    uint8_t lead = byte(at);
    consumed = 1;
    if (lead < 0x80) return 1;
    size_t length = 0;
    // These limits apply to the second byte only; later bytes may be anything from 0x80 to 0xBF.
    uint8_t low = 0x80;
    uint8_t high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;        // overlong
        if (lead == 0xED) high = 0x9F;       // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;        // overlong
        if (lead == 0xF4) high = 0x8F;       // past U+10FFFF
    } else {
        return 0;
    }
    for (size_t i = 1; i < length; ++i) {
        if (at + i >= bytes.size()) return 0;
        uint8_t next = byte(at + i);
        uint8_t min = i == 1 ? low : 0x80;
        uint8_t max = i == 1 ? high : 0xBF;
        // consumed still counts just the bytes accepted so far. For E2 82 41 it is 2, so one
        // replacement covers E2 82 and 41 is read next as a letter. For ED A0 80 it is 1, and the
        // two bytes left over are replaced one by one.
        if (next < min || next > max) return 0;
        consumed = i + 1;
    }
    return length;
}

}  // namespace

bool IsValid(std::string_view bytes) {
    size_t consumed = 0;
    for (size_t at = 0; at < bytes.size();) {
        size_t length = SequenceLength(bytes, at, consumed);
        if (length == 0) return false;
        at += length;
    }
    return true;
}

std::string Sanitize(std::string_view bytes) {
    if (IsValid(bytes)) return std::string(bytes);
    std::string text;
    // Only a first guess: a single bad byte grows to three, so the string may still have to grow.
    text.reserve(bytes.size() + 8);
    size_t consumed = 0;
    for (size_t at = 0; at < bytes.size();) {
        size_t length = SequenceLength(bytes, at, consumed);
        if (length == 0) {
            text += kReplacement;
            at += consumed;
        } else {
            text.append(bytes.substr(at, length));
            at += length;
        }
    }
    return text;
}

}  // namespace Tonvale::BeatAudio::Utf8
