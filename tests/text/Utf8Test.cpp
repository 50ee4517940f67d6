#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/text/Utf8.h"

namespace {

const std::string r = "\xEF\xBF\xBD";

TEST(Utf8Test, IllFormedSequencesBecomeOneReplacementPerMaximalSubpart) {
    struct Case {
        std::string in;
        std::string out;
    };
    const std::vector<Case> cases = {
        {"plain", "plain"},
        {"Sóng 東京 🎵", "Sóng 東京 🎵"},
        {"\x80", r},
        {"a\xC3", "a" + r},                   // cut two-byte sequence
        {"\xC0\xAF", r + r},                  // overlong lead is never valid
        {"\xE0\x80\x80", r + r + r},          // overlong three-byte form
        {"\xED\xA0\x80", r + r + r},          // surrogate
        {"\xF4\x90\x80\x80", r + r + r + r},  // past U+10FFFF
        {"\xE6\x9D", r},                      // cut three-byte sequence: one maximal subpart
        {"\xE6\x9D"
         "a",
         r + "a"},
        {"\xFF"
         "b",
         r + "b"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Engine::SanitizeUtf8(c.in), c.out) << testing::PrintToString(c.in);
        EXPECT_EQ(Engine::IsValidUtf8(c.in), c.in == c.out) << testing::PrintToString(c.in);
    }
}

// The text layout's decoder once replaced every byte of a cut sequence on its own; it now follows
// the same rule as the file readers, so a string shows as many replacement marks as it reads with.
TEST(Utf8Test, DecoderAgreesWithSanitizeWhereTheOldRulesDiffered) {
    struct Case {
        std::string in;
        std::vector<std::uint32_t> points;
        std::vector<int> offsets;
    };
    constexpr std::uint32_t R = 0xFFFD;
    const std::vector<Case> cases = {
        {"\xE6\x9D", {R}, {0}},  // cut three-byte sequence
        {"\xE6\x9D"
         "a",
         {R, 'a'},
         {0, 2}},
        {"\xF0\x9F\x8E", {R}, {0}},  // cut four-byte sequence
        {"\xF0\x9F\x8E"
         "\xE6\x9D\xB1",
         {R, 0x6771},
         {0, 3}},                             // cut, then whole
        {"x\xF4\x8F\xBF", {'x', R}, {0, 1}},  // cut at the top of the range
        {"\xE0\xA0", {R}, {0}},               // cut after a valid second byte
        // Agreed before and still: each byte that cannot continue stands alone.
        {"\xE0\x80\x80", {R, R, R}, {0, 1, 2}},
        {"\xF5\x80", {R, R}, {0, 1}},
        {"\xF0\x9F\x8E\xB5", {0x1F3B5}, {0}},
    };
    for (const Case& c : cases) {
        std::vector<std::uint32_t> points;
        std::vector<int> offsets;
        Engine::DecodeUtf8(c.in, points, offsets);
        EXPECT_EQ(points, c.points) << testing::PrintToString(c.in);
        EXPECT_EQ(offsets, c.offsets) << testing::PrintToString(c.in);
        const size_t replacements = static_cast<size_t>(std::count(points.begin(), points.end(), R));
        std::string sanitized = Engine::SanitizeUtf8(c.in);
        size_t marks = 0;
        for (size_t at = sanitized.find(r); at != std::string::npos; at = sanitized.find(r, at + r.size())) ++marks;
        EXPECT_EQ(marks, replacements) << testing::PrintToString(c.in);
    }
}

}  // namespace
