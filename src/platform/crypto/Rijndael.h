#pragma once
// Rijndael with variable block size (16, 24 or 32 bytes) and key size (16, 24 or 32 bytes).
// Our own implementation because no maintained library offers the 256-bit block that the content
// cipher needs. Byte order follows the original submission (column-major state), so a 16-byte block
// with a 16/24/32-byte key is AES.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace Engine::Crypto {

class Rijndael {
public:
    // key: 16, 24 or 32 bytes; blockBytes: 16, 24 or 32 (asserted).
    Rijndael(std::span<const uint8_t> key, size_t blockBytes);

    // One block of BlockBytes() bytes; in and out may be the same buffer.
    void EncryptBlock(const uint8_t* in, uint8_t* out) const;
    void DecryptBlock(const uint8_t* in, uint8_t* out) const;

    size_t BlockBytes() const { return static_cast<size_t>(nb_) * 4; }
    // Sizes the constructor accepts; callers with outside input check first.
    static bool IsValidSize(size_t keyBytes, size_t blockBytes);

private:
    static constexpr int kMaxWords = 8 * 15;  // Nb * (Nr + 1) at most: 8 words x 15 round keys

    int nb_ = 8;                                 // block length in 32-bit words
    int rounds_ = 14;                            // max(Nk, Nb) + 6
    bool valid_ = false;                         // false only after a bad size in a release build
    std::array<uint32_t, kMaxWords> encKeys_{};  // round keys, column words, big-endian packing
    std::array<uint32_t, kMaxWords> decKeys_{};  // equivalent inverse cipher keys (InvMixColumns applied)
};

// CBC with PKCS#7 padding to the block size (32 for the content cipher); iv is one block.
// Returns an empty vector when the key, iv or block size is not valid.
std::vector<uint8_t> EncryptCbcPkcs7(std::span<const uint8_t> key, std::span<const uint8_t> iv,
                                     std::span<const uint8_t> plain, size_t blockBytes = 32);
// nullopt on a bad key/iv size, a cipher length that is not a positive multiple of the block,
// or invalid padding.
std::optional<std::vector<uint8_t>> DecryptCbcPkcs7(std::span<const uint8_t> key, std::span<const uint8_t> iv,
                                                    std::span<const uint8_t> cipher, size_t blockBytes = 32);

}  // namespace Engine::Crypto
