#pragma once
// Password-based cipher of content text files: Base64(salt 32 | iv 32 | cipher), where the key is
// PBKDF2-HMAC-SHA1(pass phrase, salt, 1000, 32 bytes) and the cipher is Rijndael with a 256-bit key
// and a 256-bit block (not AES) in CBC mode with PKCS#7 padding. Salt and iv are fresh per call.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tonvale::BeatAudio {

class StringCipher {
public:
    static constexpr int Keysize = 256;                // key and block size in bits
    static constexpr int DerivationIterations = 1000;  // PBKDF2 iteration count

    static std::string Encrypt(std::string_view plainText, std::string_view passPhrase);
    // nullopt for text that is not Base64, shorter than salt and iv plus one block, or enciphered
    // under another pass phrase (bad padding). Plain bytes are decoded as UTF-8.
    static std::optional<std::string> Decrypt(std::string_view cipherText, std::string_view passPhrase);
    // 32 bytes from the secure random source.
    static std::vector<uint8_t> Generate256BitsOfRandomEntropy();
};

}  // namespace Tonvale::BeatAudio
