#pragma once
// MD5, SHA-1, HMAC-SHA1 and PBKDF2-HMAC-SHA1 written out, for where OpenSSL is not at hand (the
// browser build). Desktop uses OpenSSL through Crypto.h; a test holds the two to the same answers.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace Engine::Crypto::Portable {

std::array<uint8_t, 16> Md5(std::span<const uint8_t> data);
std::array<uint8_t, 20> Sha1(std::span<const uint8_t> data);
std::array<uint8_t, 20> HmacSha1(std::span<const uint8_t> key, std::span<const uint8_t> data);
// RFC 2898 with HMAC-SHA1; empty when iterations < 1.
std::vector<uint8_t> Pbkdf2HmacSha1(std::string_view password, std::span<const uint8_t> salt, int iterations,
                                    size_t keyLength);

}  // namespace Engine::Crypto::Portable
