/*
 * Wraps key derivation, MD5, secure random bytes, Base64 and hex behind one set of free functions.
 * In the browser build the first two go to the Portable implementations and randomness comes from
 * getentropy; elsewhere all three go to OpenSSL. Base64 and hex are written once and serve both
 * builds. No function keeps state between calls, so they can be called in any order. Failed key
 * derivation, digest or random calls are logged and return an empty result, while malformed Base64
 * gives nullopt without logging, so callers have to check what they get back.
 */
#include "platform/crypto/Crypto.h"

#ifdef __EMSCRIPTEN__
#include <unistd.h>  // getentropy: the browser's crypto.getRandomValues

#include "platform/crypto/Hashes.h"
#else
#include <openssl/evp.h>
#include <openssl/rand.h>
#endif

#include <algorithm>
#include <array>
#include <cassert>

#include "platform/core/Log.h"

namespace Engine::Crypto {

namespace {

// Encoder and decode table both read this string, so the two directions cannot drift apart.
// Indexes stay within 0 to 63; the terminating zero is never used.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Value of a Base64 character, -1 for anything outside the alphabet ('=' included).
constexpr std::array<int8_t, 256> MakeDecodeTable() {
    std::array<int8_t, 256> table{};
    // Zero is the value of 'A', so entries outside the alphabet need a negative marker instead of
    // the default zero.
    for (auto& v : table) v = -1;
    for (int i = 0; i < 64; ++i) table[static_cast<uint8_t>(kAlphabet[i])] = static_cast<int8_t>(i);
    return table;
}
constexpr std::array<int8_t, 256> kDecode = MakeDecodeTable();

}  // namespace

#ifdef __EMSCRIPTEN__
std::vector<uint8_t> Pbkdf2HmacSha1(std::string_view password, std::span<const uint8_t> salt, int iterations,
                                    size_t keyLength) {
    // Zero length is a valid request and leaves here, so an empty key further down can only mean
    // failure, such as iterations below 1.
    if (keyLength == 0) return {};
    std::vector<uint8_t> key = Portable::Pbkdf2HmacSha1(password, salt, iterations, keyLength);
    if (key.empty()) Debug::LogError("Crypto: PBKDF2 failed");
    return key;
}

std::string Md5Hex(std::string_view data) {
    const auto digest = Portable::Md5(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(data.data()), data.size()));
    return ToHex(digest);
}

std::vector<uint8_t> RandomBytes(size_t count) {
    std::vector<uint8_t> bytes(count);
    // getentropy gives at most 256 bytes a call.
    for (size_t at = 0; at < count; at += 256) {
        // The last call asks only for the remainder: a count of 600 is filled as 256, 256 and 88
        // bytes.
        if (getentropy(bytes.data() + at, std::min<size_t>(256, count - at)) != 0) {
            Debug::LogError("Crypto: RAND_bytes failed");
            assert(false && "secure random source unavailable");
            // Bytes already gathered are dropped. With NDEBUG the assert is compiled out, so the
            // empty vector is then the caller's only sign besides the log.
            return {};
        }
    }
    return bytes;
}
#else
std::vector<uint8_t> Pbkdf2HmacSha1(std::string_view password, std::span<const uint8_t> salt, int iterations,
                                    size_t keyLength) {
    std::vector<uint8_t> key(keyLength);
    if (keyLength == 0) return key;
    // OpenSSL wants non-null pointers even for empty inputs.
    static const uint8_t kEmpty = 0;
    const char* pass = password.empty() ? reinterpret_cast<const char*>(&kEmpty) : password.data();
    const uint8_t* saltData = salt.empty() ? &kEmpty : salt.data();
    // The short circuit keeps an iteration count below 1 from reaching OpenSSL, whose success
    // value is 1.
    if (iterations < 1 ||
        PKCS5_PBKDF2_HMAC_SHA1(pass, static_cast<int>(password.size()), saltData, static_cast<int>(salt.size()),
                               iterations, static_cast<int>(keyLength), key.data()) != 1) {
        Debug::LogError("Crypto: PBKDF2 failed");
        return {};
    }
    return key;
}

std::string Md5Hex(std::string_view data) {
    std::array<uint8_t, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (EVP_Digest(data.data(), data.size(), digest.data(), &length, EVP_md5(), nullptr) != 1) {
        Debug::LogError("Crypto: MD5 failed");
        return {};
    }
    // The buffer fits the largest digest OpenSSL has; only the length bytes it reported, 16 for
    // MD5, are turned into hex.
    return ToHex(std::span<const uint8_t>(digest.data(), length));
}
#endif

std::string Base64Encode(std::span<const uint8_t> bytes) {
    std::string out;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const uint32_t v = (uint32_t{bytes[i]} << 16) | (uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    const size_t rest = bytes.size() - i;
    if (rest > 0) {
        // One or two bytes are left, placed at the top of the 24-bit group with zeros below. The
        // single byte 0x4D gives indexes 19 and 16, so "TQ==".
        uint32_t v = uint32_t{bytes[i]} << 16;
        if (rest == 2) v |= uint32_t{bytes[i + 1]} << 8;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::optional<std::vector<uint8_t>> Base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::vector<uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        int pads = 0;
        if (last) {
            if (text[i + 3] == '=') ++pads;
            // A second '=' counts only behind a final one. "AA=A" therefore keeps pads at 0 and
            // fails in the table look-up.
            if (pads == 1 && text[i + 2] == '=') ++pads;
        }
        uint32_t v = 0;
        for (int k = 0; k < 4; ++k) {
            int8_t d = 0;
            if (k < 4 - pads) {
                d = kDecode[static_cast<uint8_t>(text[i + static_cast<size_t>(k)])];
                if (d < 0) return std::nullopt;  // '=' in the middle lands here too
            }
            // Pad positions shift in zeros, so v always ends up as a full 24-bit group. "TR=="
            // leaves 0x1000 in the low 16 bits and is refused below, while "TQ==" leaves none.
            v = (v << 6) | static_cast<uint32_t>(d);
        }
        // Pad bits must be zero, so every text has exactly one decoding.
        if ((pads == 1 && (v & 0xFF) != 0) || (pads == 2 && (v & 0xFFFF) != 0)) return std::nullopt;
        out.push_back(static_cast<uint8_t>(v >> 16));
        if (pads < 2) out.push_back(static_cast<uint8_t>(v >> 8));
        if (pads < 1) out.push_back(static_cast<uint8_t>(v));
    }
    return out;
}

#ifndef __EMSCRIPTEN__
std::vector<uint8_t> RandomBytes(size_t count) {
    std::vector<uint8_t> bytes(count);
    // A count of zero skips the call and returns an empty vector, which is not a failure.
    if (count > 0 && RAND_bytes(bytes.data(), static_cast<int>(count)) != 1) {
        // No secure source: the caller must not get predictable bytes silently.
        Debug::LogError("Crypto: RAND_bytes failed");
        assert(false && "secure random source unavailable");
        return {};
    }
    return bytes;
}
#endif

std::string ToHex(std::span<const uint8_t> bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (uint8_t b : bytes) {
        // High half first and always two digits, so 0x0A becomes "0a" and the text length is
        // exactly twice the byte count.
        out += kDigits[b >> 4];
        out += kDigits[b & 15];
    }
    return out;
}

}  // namespace Engine::Crypto
