/*
 * Checks names and paths before they become files, and converts them to and from the
 * percent-encoded form used in addresses. No state is kept; each result depends on the arguments
 * alone. The readers of an address and of a header value decode what they find without checking
 * it, so "%2F" can become a "/" in their result. A caller therefore passes that result through
 * IsSafeFileName before joining it to a folder, as FileManager::SaveTo does.
 */
#include "music/engine/ContentNames.h"

#include <cctype>

namespace Tonvale::BeatAudio {

namespace {

// Gives -1 for a character that is no hex digit; PercentDecode tests for that before it uses
// either digit.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The casts to unsigned char matter: std::isspace is undefined for negative values, which bytes
// from 0x80 up have where char is signed.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// A quoted-string value without its quotes and backslash escapes; a token as it is.
std::string Unquote(std::string_view value) {
    value = Trim(value);
    if (value.size() < 2 || value.front() != '"' || value.back() != '"') return std::string(value);
    std::string out;
    for (size_t i = 1; i + 1 < value.size(); ++i) {
        // The bound keeps the skip off the closing quote: in "a\" the backslash is the last inner
        // character and is kept as it is.
        if (value[i] == '\\' && i + 2 < value.size()) ++i;
        out += value[i];
    }
    return out;
}

}  // namespace

bool ContentNames::IsSafeFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    // The length 3 is given because a view built from the literal alone would end at the NUL and
    // leave it unchecked.
    return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

bool ContentNames::IsSafeRelativePath(std::string_view path) {
    for (size_t at = 0;;) {
        const size_t slash = path.find('/', at);
        // A leading, doubled or trailing "/" yields an empty part, which is refused: for "music/"
        // the second part starts at the end of the path and is empty.
        if (!IsSafeFileName(path.substr(at, slash == std::string_view::npos ? std::string_view::npos : slash - at)))
            return false;
        if (slash == std::string_view::npos) return true;
        at = slash + 1;
    }
}

std::string ContentNames::RefusedMessage(std::string_view name) {
    return "Refused file name outside the writable folder: " + std::string(name);
}

std::string ContentNames::PercentEncode(std::string_view name) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(name.size());
    for (char c : name) {
        auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '-' || c == '.' || c == '_' || c == '~' || c == '/') {
            out += c;
        } else {
            out += '%';
            // High half first: a space (0x20) becomes "%20".
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0F];
        }
    }
    return out;
}

std::string ContentNames::PercentDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string ContentNames::LastPathSegment(std::string_view address) {
    // The query goes first, as it may hold a "/" itself: "a/b.ogg?x=/c" gives "b.ogg". Decoding
    // comes last, so an encoded slash does not split the path.
    address = address.substr(0, address.find_first_of("?#"));
    size_t slash = address.rfind('/');
    return PercentDecode(slash == std::string_view::npos ? address : address.substr(slash + 1));
}

std::string ContentNames::DispositionFileName(std::string_view headerValue) {
    std::string plain;
    std::string extended;
    size_t at = 0;
    while (at <= headerValue.size()) {
        size_t end = headerValue.find(';', at);
        if (end == std::string_view::npos) end = headerValue.size();
        std::string_view part = Trim(headerValue.substr(at, end - at));
        size_t equals = part.find('=');
        if (equals != std::string_view::npos) {
            std::string_view key = Trim(part.substr(0, equals));
            std::string_view value = Trim(part.substr(equals + 1));
            if (EqualsIgnoreCase(key, "filename")) {
                plain = Unquote(value);
            } else if (EqualsIgnoreCase(key, "filename*")) {
                // charset'language'percent-encoded-value (RFC 5987); the game reads UTF-8 only.
                size_t second = value.find('\'', value.find('\'') + 1);
                // Without a first quote the search restarts at 0 (npos + 1) and finds none, so the
                // value is ignored. "UTF-8''a%20b.ogg" gives "a b.ogg".
                if (second != std::string_view::npos) extended = PercentDecode(value.substr(second + 1));
            }
        }
        at = end + 1;
    }
    return extended.empty() ? plain : extended;
}

}  // namespace Tonvale::BeatAudio
