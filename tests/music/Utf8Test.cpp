#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "music/Utf8.h"

namespace Utf8 = Tonvale::BeatAudio::Utf8;

namespace {

TEST(Utf8Test, IllFormedSequencesBecomeOneReplacementPerMaximalSubpart) {
    struct Case {
        std::string in;
        std::string out;
    };
    const std::string r = "\xEF\xBF\xBD";
    const std::vector<Case> cases = {
        {"plain", "plain"},
        {"Sóng 東京 🎵", "Sóng 東京 🎵"},
        {"\x80", r},
        {"a\xC3", "a" + r},                  // cut two-byte sequence
        {"\xC0\xAF", r + r},                  // overlong lead is never valid
        {"\xE0\x80\x80", r + r + r},          // overlong three-byte form
        {"\xED\xA0\x80", r + r + r},          // surrogate
        {"\xF4\x90\x80\x80", r + r + r + r},  // past U+10FFFF
        {"\xE6\x9D", r},                      // cut three-byte sequence: one maximal subpart
        {"\xE6\x9D" "a", r + "a"},
        {"\xFF" "b", r + "b"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8::Sanitize(c.in), c.out);
        EXPECT_EQ(Utf8::IsValid(c.in), c.in == c.out);
    }
}

}  // namespace
