// The leaderboard answer parser on any body: a usable answer lists its rows with exactly one of
// them lit, the player's own; and any text percent-encodes to a query value that decodes back.
#include <algorithm>
#include <cctype>
#include <string>

#include "FuzzInput.h"
#include "leaderboard/DataLeaderboard.h"
#include "leaderboard/PopupLeaderboard.h"
#include "leaderboard/Server_Nox.h"

using namespace Tonvale::Systems::Leaderboard;

namespace {

// Lowercase digits give -1 on purpose, so the caller's check also enforces uppercase escapes.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Quiet();
    const std::string_view text = Fuzz::Text(data, size);
    // A refused body skips only the row checks; the encoding and trimming checks below run on
    // every input.
    if (const std::optional<DataLeaderboard> answer = DataLeaderboard::Parse(text)) {
        const std::vector<ShownRow> rows = answer->ShownRows();
        const auto lit = std::count_if(rows.begin(), rows.end(), [](const ShownRow& r) { return r.highlight; });
        Fuzz::Require(lit == 1, "exactly one row is the player's");
        // The sizes are equal when the player is already among the listed rows, and one apart when
        // the player's row is added.
        Fuzz::Require(
            rows.size() == answer->_listLeaderboard.size() || rows.size() == answer->_listLeaderboard.size() + 1,
            "the list, and at most the player's row after it");
    }
    // Decoded by hand here, so the encoder is checked against the escape rules and not against a
    // decoder of its own.
    const std::string encoded = PercentEncode(text);
    std::string decoded;
    for (size_t i = 0; i < encoded.size(); ++i) {
        if (encoded[i] != '%') {
            // The cast matters: isalnum is undefined for the negative values that bytes from 0x80
            // up take where char is signed.
            Fuzz::Require(std::isalnum(static_cast<unsigned char>(encoded[i])) || encoded[i] == '-' ||
                              encoded[i] == '.' || encoded[i] == '_' || encoded[i] == '~',
                          "only unreserved characters stay as they are");
            decoded += encoded[i];
            continue;
        }
        // Checked before the digits are read: "%4" has size 2, and 0 + 2 < 2 fails, so the run
        // stops first.
        Fuzz::Require(i + 2 < encoded.size(), "an escape has two digits");
        const int high = HexValue(encoded[i + 1]), low = HexValue(encoded[i + 2]);
        Fuzz::Require(high >= 0 && low >= 0, "an escape is two uppercase hex digits");
        // Each escape is one byte, so "%C3" gives 12 * 16 + 3 = 195, and a multi-byte letter is
        // rebuilt from several escapes.
        decoded += static_cast<char>(high * 16 + low);
        i += 2;
    }
    Fuzz::Require(decoded == text, "the encoded value decodes to the text");
    const std::string trimmed = TrimBlanks(std::string(text));
    Fuzz::Require(TrimBlanks(trimmed) == trimmed, "a trimmed name has no blanks left at its ends");
    return 0;
}
