/*
 * Turns the parameters of one request into a Submission, or gives the first reason to refuse it.
 * CheckRequest takes the fields in table order, then has CheckScore read the number, compares the
 * token with the one RequestToken computes, and lets CheckName trim the name. The output is filled
 * in one step at the end, so a refused request leaves the caller's Submission as it was. Nothing
 * is kept between calls.
 */
#include "server/RequestCheck.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <vector>

#include "platform/crypto/Crypto.h"
#include "platform/text/Utf8.h"

namespace Tonvale::Leaderboard::Server {

namespace {

constexpr size_t kMaxDeviceBytes = 128;
constexpr size_t kMaxNumberDigits = 9;  // mode and os

bool AllDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Space counts as not printable here. Bytes from 0x80 fail too: as negative values where char is
// signed, as values above 0x7F where it is not. An empty text passes, so the caller tests for that
// itself.
bool PrintableAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c > ' ' && c < 0x7F; });
}

bool LowerHex(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// Listed by hand because std::isspace follows the locale and is undefined for negative char
// values.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// Takes a decoded code point, not a byte: 0x80 to 0x9F are controls as code points, but as bytes
// they occur inside ordinary UTF-8 characters.
bool IsControl(std::uint32_t point) { return point < 0x20 || (point >= 0x7F && point <= 0x9F); }

// The time taken does not tell how much of a forged token was right.
bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    unsigned char diff = 0;
    // Differences are gathered over the whole length instead of leaving at the first one.
    for (size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

struct Field {
    const char* name;
    bool (*wellFormed)(std::string_view);
};

// CheckRequest picks values by their index in this table, so moving an entry means changing the
// indices there. The order also decides which fault is reported when a request has several.
const std::array<Field, 6> kFields = {{
    {"deviceid", [](std::string_view v) { return !v.empty() && v.size() <= kMaxDeviceBytes && PrintableAscii(v); }},
    {"score", [](std::string_view) { return true; }},  // its own refusals below
    {"modeid", [](std::string_view v) { return AllDigits(v) && v.size() <= kMaxNumberDigits; }},
    {"name", [](std::string_view) { return true; }},  // likewise
    {"os", [](std::string_view v) { return AllDigits(v) && v.size() <= kMaxNumberDigits; }},
    {"token", [](std::string_view v) { return v.size() == 32 && LowerHex(v); }},
}};

// Writes score only on success. With a ceiling of 2147483647, "2147483648" parses and is refused
// by the comparison, while a number of 20 nines does not fit 64 bits and leaves value at 0, so the
// range error has to be tested as well.
std::optional<Refusal> CheckScore(std::string_view text, std::int64_t maxScore, std::int64_t& score) {
    if (text.size() > 1 && text[0] == '-' && AllDigits(text.substr(1))) return Refusal{400, "score is negative"};
    std::int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Comes before the range test so that an overlong number with letters after it is reported as
    // no integer, not as too high.
    if (!AllDigits(text)) return Refusal{400, "score is not an integer"};
    if (ec == std::errc::result_out_of_range || value > maxScore) return Refusal{400, "score is above the ceiling"};
    if (ec != std::errc() || end != text.data() + text.size()) return Refusal{400, "score is not an integer"};
    score = value;
    return std::nullopt;
}

}  // namespace

// The score goes in as text, so leading zeros count: "7" and "007" give different tokens. The
// parts are joined in this order with nothing between them.
std::string RequestToken(std::string_view score, std::string_view device, std::string_view mode, std::string_view key) {
    std::string text;
    text.reserve(score.size() + device.size() + mode.size() + key.size());
    text.append(score).append(device).append(mode).append(key);
    return Engine::Crypto::Md5Hex(text);
}

// Trimming comes first, so blanks at the ends count neither as content nor towards the limit.
// Blanks inside stay, though a tab or line break there is refused as a control character.
std::optional<Refusal> CheckName(std::string_view sent, std::string& name) {
    while (!sent.empty() && IsBlank(sent.front())) sent.remove_prefix(1);
    while (!sent.empty() && IsBlank(sent.back())) sent.remove_suffix(1);
    if (sent.empty()) return Refusal{400, "name is empty"};
    if (!Engine::IsValidUtf8(sent)) return Refusal{400, "name is not UTF-8"};
    std::vector<std::uint32_t> points;
    std::vector<int> offsets;
    Engine::DecodeUtf8(sent, points, offsets);
    // Counts code points, not bytes: 24 two-byte letters pass although they take 48 bytes.
    if (points.size() > static_cast<size_t>(kMaxNameCharacters))
        return Refusal{400, "name is longer than 24 characters"};
    if (std::any_of(points.begin(), points.end(), IsControl)) return Refusal{400, "name holds control characters"};
    name = std::string(sent);
    return std::nullopt;
}

std::optional<Refusal> CheckRequest(const QueryParams& params, const RequestRules& rules, Submission& submission) {
    std::array<std::string_view, kFields.size()> values;
    for (size_t i = 0; i < kFields.size(); ++i) {
        const std::string name = kFields[i].name;
        // The multimap keeps duplicates, so an empty range means missing and a second entry means
        // repeated. Parameters outside the table are ignored.
        auto [first, last] = params.equal_range(name);
        if (first == last) return Refusal{400, "missing parameter " + name};
        if (std::next(first) != last) return Refusal{400, "repeated parameter " + name};
        if (!kFields[i].wellFormed(first->second)) return Refusal{400, "malformed parameter " + name};
        // A view into params, which stays valid because params is not changed during the call. The
        // texts that are kept get copied into the Submission at the end.
        values[i] = first->second;
    }
    const std::string_view device = values[0], scoreText = values[1], mode = values[2], name = values[3],
                           token = values[5];
    std::int64_t score = 0;
    if (auto refusal = CheckScore(scoreText, rules.maxScore, score)) return refusal;
    if (!SameText(RequestToken(scoreText, device, mode, rules.key), token)) return Refusal{403, "token does not match"};
    std::string trimmed;
    if (auto refusal = CheckName(name, trimmed)) return refusal;
    submission = Submission{std::string(mode), std::string(device), std::move(trimmed), score};
    return std::nullopt;
}

}  // namespace Tonvale::Leaderboard::Server
