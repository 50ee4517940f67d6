/*
 * Checks the Rijndael block cipher and the CBC functions with PKCS#7 padding that go with it.
 * Single blocks are compared with published vectors, with OpenSSL's AES and with mcrypt; the
 * 24-byte block has no outside reference here and is only taken there and back. The CBC tests
 * compare whole messages with mcrypt, then feed the decryptor wrong sizes and hand-built bad
 * padding. Random inputs come from generators with fixed seeds, so a failing trial fails again on
 * the next run.
 */
#include "platform/crypto/Rijndael.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <random>

#include "crypto/McryptReference.h"
#include "crypto/TestVectors.h"
#include "platform/crypto/Crypto.h"

using namespace Engine::Crypto;

namespace {

// The generator is taken by reference, so successive calls continue one sequence; adding or
// reordering a call changes the inputs of every later trial in that test.
std::vector<uint8_t> RandomVector(std::mt19937& rng, size_t n) {
    std::vector<uint8_t> v(n);
    for (auto& b : v) b = static_cast<uint8_t>(rng());
    return v;
}

}  // namespace

TEST(Rijndael, Block256PublishedVectors) {
    const auto records = TestVectors::Load("rijndael256-ecb.txt");
    // Load gives an empty list when the file cannot be opened, and the loop would then pass
    // without checking anything.
    ASSERT_EQ(records.size(), 8u);
    for (const auto& r : records) {
        const auto key = TestVectors::FromHex(r.at("KEY"));
        const auto plain = TestVectors::FromHex(r.at("PT"));
        const Rijndael cipher(key, 32);
        std::vector<uint8_t> out(32);
        cipher.EncryptBlock(plain.data(), out.data());
        // Compared as text, so the letter case of CT in the file has to match what ToHex writes.
        EXPECT_EQ(ToHex(out), r.at("CT")) << "KEY=" << r.at("KEY");
        // Input and output are the same buffer: this also checks that DecryptBlock works in place.
        cipher.DecryptBlock(out.data(), out.data());
        EXPECT_EQ(out, plain);
    }
}

// With a 16-byte block Rijndael is AES; OpenSSL's AES checks the 128-bit block path and all key sizes.
TEST(Rijndael, Block128MatchesOpenSslAes) {
    std::mt19937 rng(7);
    const EVP_CIPHER* ciphers[] = {EVP_aes_128_ecb(), EVP_aes_192_ecb(), EVP_aes_256_ecb()};
    for (int k = 0; k < 3; ++k) {
        for (int trial = 0; trial < 20; ++trial) {
            // Key lengths 16, 24 and 32 for k = 0, 1, 2, so the order of ciphers[] has to stay
            // 128, 192, 256.
            const auto key = RandomVector(rng, 16 + 8 * static_cast<size_t>(k));
            const auto plain = RandomVector(rng, 16);
            std::vector<uint8_t> expected(32);
            EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
            int len = 0;
            EVP_EncryptInit_ex(ctx, ciphers[k], nullptr, key.data(), nullptr);
            EVP_CIPHER_CTX_set_padding(ctx, 0);
            // One whole block with padding off comes out of this call complete, so no final call
            // is needed.
            EVP_EncryptUpdate(ctx, expected.data(), &len, plain.data(), 16);
            EVP_CIPHER_CTX_free(ctx);
            expected.resize(16);

            const Rijndael cipher(key, 16);
            std::vector<uint8_t> out(16);
            cipher.EncryptBlock(plain.data(), out.data());
            EXPECT_EQ(out, expected);
            cipher.DecryptBlock(out.data(), out.data());
            EXPECT_EQ(out, plain);
        }
    }
}

TEST(Rijndael, Block192RoundTrips) {
    std::mt19937 rng(11);
    for (size_t keyBytes : {16u, 24u, 32u}) {
        const auto key = RandomVector(rng, keyBytes);
        const auto plain = RandomVector(rng, 24);
        const Rijndael cipher(key, 24);
        std::vector<uint8_t> out(24);
        cipher.EncryptBlock(plain.data(), out.data());
        // A cipher that merely copied its input would pass the round trip below; this catches it.
        EXPECT_NE(out, plain);
        cipher.DecryptBlock(out.data(), out.data());
        EXPECT_EQ(out, plain);
    }
}

TEST(Rijndael, MatchesMcryptEcbOnRandomInputs) {
    std::mt19937 rng(1234);
    for (size_t keyBytes : {16u, 24u, 32u}) {
        for (int trial = 0; trial < 30; ++trial) {
            const auto key = RandomVector(rng, keyBytes);
            // 32 to 128 bytes in whole blocks, because neither side pads in this test.
            auto data = RandomVector(rng, 32 * (1 + rng() % 4));
            McryptReference reference("ecb", key, {});
            ASSERT_TRUE(reference.Ok());
            std::vector<uint8_t> expected = data;
            reference.Encrypt(expected.data(), expected.size());

            const Rijndael cipher(key, 32);
            std::vector<uint8_t> ours(data.size());
            // ECB by hand: each 32-byte block is encrypted on its own, with nothing carried over
            // to the next.
            for (size_t off = 0; off < data.size(); off += 32)
                cipher.EncryptBlock(data.data() + off, ours.data() + off);
            ASSERT_EQ(ours, expected) << "key bytes " << keyBytes << " trial " << trial;
        }
    }
}

TEST(Rijndael, CbcMatchesMcryptOnRandomInputs) {
    std::mt19937 rng(99);
    for (size_t keyBytes : {16u, 24u, 32u}) {
        for (int trial = 0; trial < 30; ++trial) {
            const auto key = RandomVector(rng, keyBytes);
            const auto iv = RandomVector(rng, 32);
            // Lengths 0 to 199, so empty, partial and exactly aligned texts can all come up.
            const auto plain = RandomVector(rng, rng() % 200);

            const auto ours = EncryptCbcPkcs7(key, iv, plain);
            // Padding is added even to aligned text: 31 bytes give 32, but 32 bytes give 64.
            ASSERT_EQ(ours.size(), (plain.size() / 32 + 1) * 32);

            // mcrypt does not pad: give it our PKCS#7 padded text.
            std::vector<uint8_t> padded = plain;
            // Each padding byte holds the number of bytes added: 40 bytes of text grow to 64, with
            // 24 bytes of value 24.
            padded.resize(ours.size(), static_cast<uint8_t>(ours.size() - plain.size()));
            McryptReference reference("cbc", key, iv);
            ASSERT_TRUE(reference.Ok());
            reference.Encrypt(padded.data(), padded.size());
            ASSERT_EQ(ours, padded) << "key bytes " << keyBytes << " trial " << trial;

            EXPECT_EQ(DecryptCbcPkcs7(key, iv, ours), plain);
        }
    }
}

TEST(Rijndael, CbcRejectsBadLengthPaddingAndSizes) {
    std::mt19937 rng(5);
    const auto key = RandomVector(rng, 32);
    const auto iv = RandomVector(rng, 32);
    const auto cipher = EncryptCbcPkcs7(key, iv, TestVectors::Bytes("hello, tiles"));
    ASSERT_EQ(cipher.size(), 32u);

    EXPECT_FALSE(DecryptCbcPkcs7(key, iv, {}).has_value());
    EXPECT_FALSE(DecryptCbcPkcs7(key, iv, std::span(cipher).first(31)).has_value());
    EXPECT_FALSE(DecryptCbcPkcs7(std::span(key).first(20), iv, cipher).has_value());
    EXPECT_FALSE(DecryptCbcPkcs7(key, std::span(iv).first(16), cipher).has_value());
    // Encryption reports a bad key size by an empty result, which cannot be confused with a real
    // one, as even empty text encrypts to 32 bytes.
    EXPECT_TRUE(EncryptCbcPkcs7(std::span(key).first(20), iv, cipher).empty());

    // Flipping the last byte of the chaining block changes the padding byte under decryption.
    for (uint8_t pad : {uint8_t{0}, uint8_t{33}, uint8_t{0xff}}) {
        auto plainBlock = TestVectors::Bytes(std::string(31, 'x'));
        plainBlock.push_back(pad);
        std::vector<uint8_t> forged(32);
        // XOR with the IV followed by one raw block encryption is CBC for a single block, so
        // decryption gets back exactly the 31 'x' and the chosen pad. Valid pads for this block
        // are 1 to 32; the three values lie just below, just above and far above that range.
        for (size_t i = 0; i < 32; ++i) plainBlock[i] ^= iv[i];
        Rijndael(key, 32).EncryptBlock(plainBlock.data(), forged.data());
        EXPECT_FALSE(DecryptCbcPkcs7(key, iv, forged).has_value()) << int(pad);
    }
    // Inconsistent padding bytes: ends in 0x02 but the byte before is not 0x02.
    auto mixed = TestVectors::Bytes(std::string(30, 'x') + "\x01\x02");
    for (size_t i = 0; i < 32; ++i) mixed[i] ^= iv[i];
    std::vector<uint8_t> forged(32);
    Rijndael(key, 32).EncryptBlock(mixed.data(), forged.data());
    // The last byte, 2, is within the valid range, so only comparing the other padding byte can
    // refuse this block.
    EXPECT_FALSE(DecryptCbcPkcs7(key, iv, forged).has_value());
}

TEST(Rijndael, EmptyAndAlignedPlainTextGetAFullPaddingBlock) {
    std::mt19937 rng(3);
    const auto key = RandomVector(rng, 32);
    const auto iv = RandomVector(rng, 32);
    EXPECT_EQ(EncryptCbcPkcs7(key, iv, {}).size(), 32u);
    EXPECT_EQ(EncryptCbcPkcs7(key, iv, RandomVector(rng, 64)).size(), 96u);
    // The result must hold an empty vector; a refused decryption, which holds no value, would not
    // compare equal.
    EXPECT_EQ(DecryptCbcPkcs7(key, iv, EncryptCbcPkcs7(key, iv, {})), std::vector<uint8_t>{});
}
