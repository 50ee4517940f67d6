/*
 * Decodes, checks and repairs UTF-8 on top of one sequence classifier, so the three public
 * functions agree on what is ill-formed. Each walks the bytes from the front, steps by the length
 * of a good sequence, and on a bad one either stops or steps past the bytes one U+FFFD replaces.
 * No state is kept between calls.
 */
#include "platform/text/Utf8.h"

namespace Engine {

namespace {

constexpr std::uint32_t kReplacement = 0xFFFD;
constexpr std::string_view kReplacementText = "\xEF\xBF\xBD";

// Length of the well-formed sequence at `at`, or 0 with `consumed` set to the maximal subpart
// (at least one byte) that one replacement character stands for.
size_t SequenceLength(std::string_view bytes, size_t at, size_t& consumed) {
    auto byte = [&](size_t i) { return static_cast<std::uint8_t>(bytes[i]); };
    const std::uint8_t lead = byte(at);
    consumed = 1;
    if (lead < 0x80) return 1;
    size_t length = 0;
    // Only the second byte has a narrowed range, set by the lead; later bytes take the full
    // 80..BF. Leads C0, C1 and F5 up, and stray continuation bytes, fall through to the final
    // else.
    std::uint8_t low = 0x80;
    std::uint8_t high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // overlong
        if (lead == 0xED) high = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;   // overlong
        if (lead == 0xF4) high = 0x8F;  // past U+10FFFF
    } else {
        return 0;
    }
    for (size_t i = 1; i < length; ++i) {
        if (at + i >= bytes.size()) return 0;
        const std::uint8_t next = byte(at + i);
        const std::uint8_t min = i == 1 ? low : 0x80;
        const std::uint8_t max = i == 1 ? high : 0xBF;
        if (next < min || next > max) return 0;
        // Counts the good prefix before a failure: E2 82 followed by 41 returns 0 with consumed 2,
        // so one replacement covers both bytes and 41 is read afresh.
        consumed = i + 1;
    }
    return length;
}

// The code point of a well-formed sequence of the given length.
std::uint32_t CodePoint(std::string_view bytes, size_t at, size_t length) {
    static constexpr std::uint8_t kLeadMask[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    // The mask strips the length bits from the lead: E2 82 AC gives 2, then 0x82, then 0x20AC.
    std::uint32_t cp = static_cast<std::uint8_t>(bytes[at]) & kLeadMask[length];
    for (size_t i = 1; i < length; ++i) cp = (cp << 6) | (static_cast<std::uint8_t>(bytes[at + i]) & 0x3F);
    return cp;
}

}  // namespace

// Both vectors are appended to in step and never cleared here, so a caller reusing them must empty
// them first.
void DecodeUtf8(std::string_view text, std::vector<std::uint32_t>& points, std::vector<int>& offsets) {
    size_t consumed = 0;
    for (size_t at = 0; at < text.size();) {
        const size_t length = SequenceLength(text, at, consumed);
        points.push_back(length == 0 ? kReplacement : CodePoint(text, at, length));
        offsets.push_back(static_cast<int>(at));
        at += length == 0 ? consumed : length;
    }
}

bool IsValidUtf8(std::string_view bytes) {
    size_t consumed = 0;
    for (size_t at = 0; at < bytes.size();) {
        const size_t length = SequenceLength(bytes, at, consumed);
        if (length == 0) return false;
        at += length;
    }
    return true;
}

std::string SanitizeUtf8(std::string_view bytes) {
    if (IsValidUtf8(bytes)) return std::string(bytes);
    std::string text;
    // A replacement takes three bytes, so output can outgrow the input; the slack covers a few bad
    // bytes before the string must reallocate.
    text.reserve(bytes.size() + 8);
    size_t consumed = 0;
    for (size_t at = 0; at < bytes.size();) {
        const size_t length = SequenceLength(bytes, at, consumed);
        if (length == 0) {
            text += kReplacementText;
            at += consumed;
        } else {
            text.append(bytes.substr(at, length));
            at += length;
        }
    }
    return text;
}

}  // namespace Engine
