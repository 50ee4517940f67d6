// The content-file cipher built from the primitives: Base64(salt(32) iv(32) cipher), key from PBKDF2.
#include <gtest/gtest.h>

#include "crypto/TestVectors.h"
#include "platform/crypto/Crypto.h"
#include "platform/crypto/Rijndael.h"

using namespace Engine::Crypto;

namespace {

std::optional<std::string> Decipher(const std::string& text, const std::string& pass) {
    const auto bytes = Base64Decode(text);
    // The size is checked before the subspans are taken, since a subspan past the end is
    // undefined. Exactly 64 bytes pass here with an empty cipher part, which DecryptCbcPkcs7
    // refuses.
    if (!bytes || bytes->size() < 64) return std::nullopt;
    const std::span<const uint8_t> all(*bytes);
    const auto key = Pbkdf2HmacSha1(pass, all.subspan(0, 32), 1000, 32);
    const auto plain = DecryptCbcPkcs7(key, all.subspan(32, 32), all.subspan(64));
    if (!plain) return std::nullopt;
    return std::string(plain->begin(), plain->end());
}

}  // namespace

TEST(StringCipherSample, DecryptsToThePlainText) {
    const auto sample = TestVectors::LoadWholeLines("string-cipher-sample.txt");
    ASSERT_EQ(sample.count("CIPHER"), 1u);
    EXPECT_EQ(Decipher(sample.at("CIPHER"), sample.at("PASS")), sample.at("PLAIN"));
    // A wrong password gives another key, and the padding then fails to check out. That could fit
    // by chance, but the sample is fixed, so the outcome is the same on every run.
    EXPECT_FALSE(Decipher(sample.at("CIPHER"), "pewtaj").has_value());
}

TEST(StringCipherSample, FreshSaltAndVectorRoundTrip) {
    const std::string plain = "Sóng gió — 歌";
    const auto salt = RandomBytes(32);
    const auto iv = RandomBytes(32);
    const auto key = Pbkdf2HmacSha1("pewtak", salt, 1000, 32);
    // Salt, IV and cipher must be joined in this order, matching the offsets 0, 32 and 64 in
    // Decipher.
    auto bytes = salt;
    bytes.insert(bytes.end(), iv.begin(), iv.end());
    const auto cipher = EncryptCbcPkcs7(key, iv, TestVectors::Bytes(plain));
    bytes.insert(bytes.end(), cipher.begin(), cipher.end());
    EXPECT_EQ(Decipher(Base64Encode(bytes), "pewtak"), plain);
}
