/*
 * Enciphers text under a pass phrase and reads it back. Encrypt draws a salt and an iv, derives
 * the key from phrase and salt, and puts salt and iv in front of the cipher bytes before Base64.
 * Decrypt cuts the same three parts out by fixed offsets, so both sides must agree on order and
 * sizes.
 */
#include "music/StringCipher.h"

#include <span>

#include "music/Base64Text.h"
#include "platform/crypto/Crypto.h"
#include "platform/crypto/Rijndael.h"
#include "platform/text/Utf8.h"

namespace Tonvale::BeatAudio {

namespace {

// 256 / 8 = 32 bytes, used as the length of block, key, salt and iv alike.
constexpr size_t kBlockBytes = StringCipher::Keysize / 8;

std::vector<uint8_t> DeriveKey(std::string_view passPhrase, std::span<const uint8_t> salt) {
    return Engine::Crypto::Pbkdf2HmacSha1(passPhrase, salt, StringCipher::DerivationIterations, kBlockBytes);
}

}  // namespace

std::string StringCipher::Encrypt(std::string_view plainText, std::string_view passPhrase) {
    std::vector<uint8_t> salt = Generate256BitsOfRandomEntropy();
    std::vector<uint8_t> iv = Generate256BitsOfRandomEntropy();
    std::vector<uint8_t> key = DeriveKey(passPhrase, salt);
    auto plain = std::span(reinterpret_cast<const uint8_t*>(plainText.data()), plainText.size());
    std::vector<uint8_t> cipher = Engine::Crypto::EncryptCbcPkcs7(key, iv, plain, kBlockBytes);

    std::vector<uint8_t> bytes;
    bytes.reserve(salt.size() + iv.size() + cipher.size());
    bytes.insert(bytes.end(), salt.begin(), salt.end());
    bytes.insert(bytes.end(), iv.begin(), iv.end());
    bytes.insert(bytes.end(), cipher.begin(), cipher.end());
    return Engine::Crypto::Base64Encode(bytes);
}

std::optional<std::string> StringCipher::Decrypt(std::string_view cipherText, std::string_view passPhrase) {
    std::optional<std::vector<uint8_t>> bytes = Base64Text::Decode(cipherText);
    // At least 32 + 32 + 32 = 96 bytes: PKCS#7 padding is added even to empty text, so the cipher
    // part is never shorter than one block.
    if (!bytes || bytes->size() < 2 * kBlockBytes + kBlockBytes) return std::nullopt;
    auto all = std::span<const uint8_t>(*bytes);
    auto salt = all.subspan(0, kBlockBytes);
    auto iv = all.subspan(kBlockBytes, kBlockBytes);
    auto cipher = all.subspan(2 * kBlockBytes);
    std::vector<uint8_t> key = DeriveKey(passPhrase, salt);
    std::optional<std::vector<uint8_t>> plain = Engine::Crypto::DecryptCbcPkcs7(key, iv, cipher, kBlockBytes);
    if (!plain) return std::nullopt;
    return Engine::SanitizeUtf8(std::string_view(reinterpret_cast<const char*>(plain->data()), plain->size()));
}

// The 32 must stay equal to kBlockBytes, because Decrypt slices salt and iv by that size.
std::vector<uint8_t> StringCipher::Generate256BitsOfRandomEntropy() { return Engine::Crypto::RandomBytes(32); }

}  // namespace Tonvale::BeatAudio
