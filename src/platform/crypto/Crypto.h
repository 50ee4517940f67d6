#pragma once
// Standard primitives over OpenSSL libcrypto: key derivation, digest, Base64 and the secure random
// source. None of these throws; bad input is reported through the return value.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Crypto {

// PBKDF2 with HMAC-SHA1 (RFC 2898); the password bytes are taken as given (UTF-8 text).
std::vector<uint8_t> Pbkdf2HmacSha1(std::string_view password, std::span<const uint8_t> salt, int iterations,
                                    size_t keyLength);

// MD5 digest as 32 lowercase hex digits.
std::string Md5Hex(std::string_view data);

// Standard alphabet ('+', '/'), '=' padding, no line breaks.
std::string Base64Encode(std::span<const uint8_t> bytes);
// Strict: characters outside the alphabet, a length that is not a multiple of four, misplaced '='
// or non-zero pad bits give nullopt.
std::optional<std::vector<uint8_t>> Base64Decode(std::string_view text);

// Bytes from OpenSSL's cryptographically secure generator.
std::vector<uint8_t> RandomBytes(size_t count);

// Lowercase hex of bytes; used for identifiers and in tests.
std::string ToHex(std::span<const uint8_t> bytes);

}  // namespace Engine::Crypto
