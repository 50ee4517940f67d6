/*
 * Computes the hashes with plain 32-bit arithmetic, each layer built on the one below. Pad shapes
 * the message for Md5 and Sha1, which fold one 64-byte block after another into a small running
 * state. HmacSha1 runs Sha1 twice, or three times for a long key, and Pbkdf2HmacSha1 runs HmacSha1
 * once per iteration for each 20 bytes of output. All working data is local to a call. MD5 is
 * little-endian in its words, length and output, SHA-1 big-endian in all three, so the Pad flag,
 * the loader and the output shifts must stay matched.
 */
#include "platform/crypto/Hashes.h"

#include <bit>
#include <cstring>

namespace Engine::Crypto::Portable {

namespace {

// The message padded to whole 64-byte blocks with its bit length at the end, little- or big-endian.
std::vector<uint8_t> Pad(std::span<const uint8_t> data, bool bigEndianLength) {
    std::vector<uint8_t> m(data.begin(), data.end());
    const uint64_t bits = static_cast<uint64_t>(data.size()) * 8;
    // The marker byte is added even to an empty message. 55 bytes then reach 56 without any zeros
    // and fit one block; 56 bytes have no room left for the length and grow to 128.
    m.push_back(0x80);
    while (m.size() % 64 != 56) m.push_back(0);
    for (int i = 0; i < 8; ++i) {
        // Big-endian starts with shift 56, the top byte of the count, little-endian with shift 0.
        const int shift = bigEndianLength ? 56 - 8 * i : 8 * i;
        m.push_back(static_cast<uint8_t>(bits >> shift));
    }
    return m;
}

// Built byte by byte, so the result depends on neither the host's byte order nor the alignment of
// p.
uint32_t LoadLe(const uint8_t* p) {
    return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}

uint32_t LoadBe(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

// One constant per step, indexed directly by the step number in Md5.
constexpr std::array<uint32_t, 64> kMd5Sines = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};
// Four rotations per group of 16 steps, used in turn: step 21 reads entry 1 * 4 + 1 = 5, a
// rotation by 9.
constexpr std::array<int, 16> kMd5Shifts = {7, 12, 17, 22, 5, 9, 14, 20, 4, 11, 16, 23, 6, 10, 15, 21};

}  // namespace

std::array<uint8_t, 16> Md5(std::span<const uint8_t> data) {
    uint32_t h[4] = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
    const std::vector<uint8_t> m = Pad(data, false);
    for (size_t block = 0; block < m.size(); block += 64) {
        uint32_t w[16];
        for (int i = 0; i < 16; ++i) w[i] = LoadLe(&m[block + 4 * static_cast<size_t>(i)]);
        uint32_t a = h[0], b = h[1], c = h[2], d = h[3];
        for (int i = 0; i < 64; ++i) {
            uint32_t f = 0;
            int g = 0;
            // Each group of 16 steps has its own mixing function and its own order of message
            // words. The multipliers 5, 3 and 7 are odd, so g still visits each of the 16 words
            // once per group; steps 16 and 17 read words 1 and 6.
            switch (i / 16) {
                case 0:
                    f = (b & c) | (~b & d);
                    g = i;
                    break;
                case 1:
                    f = (d & b) | (~d & c);
                    g = (5 * i + 1) % 16;
                    break;
                case 2:
                    f = b ^ c ^ d;
                    g = (3 * i + 5) % 16;
                    break;
                default:
                    f = c ^ (b | ~d);
                    g = (7 * i) % 16;
                    break;
            }
            // d is overwritten next but becomes the new a, so it is saved first. c must also take
            // b before b changes.
            const uint32_t next = d;
            d = c;
            c = b;
            b += std::rotl(a + f + kMd5Sines[static_cast<size_t>(i)] + w[g],
                           kMd5Shifts[static_cast<size_t>((i / 16) * 4 + i % 4)]);
            a = next;
        }
        // The result is added to the state from before the block, wrapping modulo 2^32, and so
        // carries into the next block.
        h[0] += a;
        h[1] += b;
        h[2] += c;
        h[3] += d;
    }
    std::array<uint8_t, 16> out{};
    // Lowest byte of each word first: out[5] is h[1] >> 8.
    for (int i = 0; i < 16; ++i) out[static_cast<size_t>(i)] = static_cast<uint8_t>(h[i / 4] >> (8 * (i % 4)));
    return out;
}

std::array<uint8_t, 20> Sha1(std::span<const uint8_t> data) {
    uint32_t h[5] = {0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476, 0xC3D2E1F0};
    const std::vector<uint8_t> m = Pad(data, true);
    for (size_t block = 0; block < m.size(); block += 64) {
        uint32_t w[80];
        for (int i = 0; i < 16; ++i) w[i] = LoadBe(&m[block + 4 * static_cast<size_t>(i)]);
        // Stretches the 16 message words to one per step. Each new word needs earlier ones, so the
        // loop must run upwards: w[16] comes from w[13], w[8], w[2] and w[0].
        for (int i = 16; i < 80; ++i) w[i] = std::rotl(w[i - 3] ^ w[i - 8] ^ w[i - 14] ^ w[i - 16], 1);
        uint32_t a = h[0], b = h[1], c = h[2], d = h[3], e = h[4];
        for (int i = 0; i < 80; ++i) {
            uint32_t f = 0, k = 0;
            if (i < 20) {
                f = (b & c) | (~b & d);
                k = 0x5A827999;
            } else if (i < 40) {
                f = b ^ c ^ d;
                k = 0x6ED9EBA1;
            } else if (i < 60) {
                f = (b & c) | (b & d) | (c & d);
                k = 0x8F1BBCDC;
            } else {
                f = b ^ c ^ d;
                k = 0xCA62C1D6;
            }
            // Computed before the shift below, which overwrites e first and a last so that each
            // variable still receives its neighbour's old value.
            const uint32_t t = std::rotl(a, 5) + f + e + k + w[i];
            e = d;
            d = c;
            c = std::rotl(b, 30);
            b = a;
            a = t;
        }
        h[0] += a;
        h[1] += b;
        h[2] += c;
        h[3] += d;
        h[4] += e;
    }
    std::array<uint8_t, 20> out{};
    // Highest byte of each word first: out[5] is h[1] >> 16.
    for (int i = 0; i < 20; ++i) out[static_cast<size_t>(i)] = static_cast<uint8_t>(h[i / 4] >> (24 - 8 * (i % 4)));
    return out;
}

std::array<uint8_t, 20> HmacSha1(std::span<const uint8_t> key, std::span<const uint8_t> data) {
    // Starts as zeros, so a shorter key is zero-filled to 64 bytes. A key of exactly 64 bytes is
    // used as it is; from 65 bytes on its 20-byte hash takes its place.
    std::array<uint8_t, 64> block{};
    if (key.size() > block.size()) {
        const auto hashed = Sha1(key);
        std::memcpy(block.data(), hashed.data(), hashed.size());
    } else if (!key.empty()) {
        std::memcpy(block.data(), key.data(), key.size());
    }
    // The inner hash covers the key block XORed with 0x36, followed by the data.
    std::vector<uint8_t> inner(64 + data.size());
    for (size_t i = 0; i < 64; ++i) inner[i] = block[i] ^ 0x36;
    if (!data.empty()) std::memcpy(inner.data() + 64, data.data(), data.size());
    const auto innerHash = Sha1(inner);
    // The outer hash covers the same key block XORed with 0x5c, followed by the 20-byte inner
    // hash.
    std::array<uint8_t, 64 + 20> outer{};
    for (size_t i = 0; i < 64; ++i) outer[i] = block[i] ^ 0x5c;
    std::memcpy(outer.data() + 64, innerHash.data(), innerHash.size());
    return Sha1(outer);
}

std::vector<uint8_t> Pbkdf2HmacSha1(std::string_view password, std::span<const uint8_t> salt, int iterations,
                                    size_t keyLength) {
    if (iterations < 1) return {};
    const std::span<const uint8_t> key(reinterpret_cast<const uint8_t*>(password.data()), password.size());
    std::vector<uint8_t> out;
    out.reserve(keyLength);
    std::vector<uint8_t> first(salt.begin(), salt.end());
    // Keeps the salt in front and leaves four bytes for the block number, so one buffer serves all
    // output blocks.
    first.resize(salt.size() + 4);
    // Block numbers start at 1, not 0. A keyLength of 50 takes three blocks, adding 20, 20 and 10
    // bytes; zero takes none.
    for (uint32_t index = 1; out.size() < keyLength; ++index) {
        for (int i = 0; i < 4; ++i)
            first[salt.size() + static_cast<size_t>(i)] = static_cast<uint8_t>(index >> (24 - 8 * i));
        std::array<uint8_t, 20> u = HmacSha1(key, first);
        std::array<uint8_t, 20> t = u;
        // The HMAC above already counts as the first iteration, so this loop starts at 1. Each
        // round feeds on the previous u, while t only gathers the XOR of them all.
        for (int round = 1; round < iterations; ++round) {
            u = HmacSha1(key, u);
            for (size_t i = 0; i < t.size(); ++i) t[i] ^= u[i];
        }
        const size_t take = std::min(t.size(), keyLength - out.size());
        out.insert(out.end(), t.begin(), t.begin() + static_cast<std::ptrdiff_t>(take));
    }
    return out;
}

}  // namespace Engine::Crypto::Portable
