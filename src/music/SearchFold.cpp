#include "music/SearchFold.h"

#include <utf8proc.h>

#include <array>

namespace Tonvale::BeatAudio {

namespace {

constexpr utf8proc_option_t kFoldOptions = static_cast<utf8proc_option_t>(
    UTF8PROC_DECOMPOSE | UTF8PROC_COMPAT | UTF8PROC_CASEFOLD | UTF8PROC_STRIPMARK | UTF8PROC_IGNORE | UTF8PROC_LUMP);

// Letters of their own that neither case folding nor dropping marks turns into plain Latin
// letters (Vietnamese đ, Polish ł, Danish ø, æ, œ, Turkish dotless ı, …): searched as the letters
// a player types for them. Only the search folds them; names are shown as written.
struct Spelled {
    utf8proc_int32_t letter;  // after case folding
    const char* plain;
};
constexpr std::array<Spelled, 10> kSpelledAs{{
    {0x0111, "d"},   // đ (and Đ)
    {0x00F0, "d"},   // ð
    {0x0142, "l"},   // ł
    {0x00F8, "o"},   // ø
    {0x00E6, "ae"},  // æ
    {0x0153, "oe"},  // œ
    {0x0131, "i"},   // ı
    {0x0127, "h"},   // ħ
    {0x0167, "t"},   // ŧ
    {0x00FE, "th"},  // þ
}};

const char* SpelledAs(utf8proc_int32_t letter) {
    for (const Spelled& s : kSpelledAs)
        if (s.letter == letter) return s.plain;
    return nullptr;
}

void AppendAsciiLower(std::string_view text, std::string& out) {
    for (char c : text) out += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

void AppendFoldedForSearch(std::string_view text, std::string& out) {
    // Decomposing one code point gives at most a few dozen; folded one by one so that no buffer
    // proportional to the text is needed.
    std::array<utf8proc_int32_t, 64> decomposed{};
    const size_t start = out.size();
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
    auto left = static_cast<utf8proc_ssize_t>(text.size());
    while (left > 0) {
        utf8proc_int32_t codePoint = 0;
        const utf8proc_ssize_t used = utf8proc_iterate(bytes, left, &codePoint);
        if (used <= 0) {
            out.resize(start);
            AppendAsciiLower(text, out);
            return;
        }
        bytes += used;
        left -= used;
        int boundclass = 0;
        const utf8proc_ssize_t count = utf8proc_decompose_char(
            codePoint, decomposed.data(), static_cast<utf8proc_ssize_t>(decomposed.size()), kFoldOptions, &boundclass);
        if (count < 0 || count > static_cast<utf8proc_ssize_t>(decomposed.size())) continue;
        for (utf8proc_ssize_t i = 0; i < count; ++i) {
            if (const char* plain = SpelledAs(decomposed[static_cast<size_t>(i)])) {
                out += plain;
                continue;
            }
            utf8proc_uint8_t encoded[4];
            const utf8proc_ssize_t n = utf8proc_encode_char(decomposed[static_cast<size_t>(i)], encoded);
            out.append(reinterpret_cast<const char*>(encoded), static_cast<size_t>(n));
        }
    }
}

std::string FoldForSearch(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    AppendFoldedForSearch(text, out);
    return out;
}

}  // namespace Tonvale::BeatAudio
