// The browser build's own hashes against the published vectors and against OpenSSL's answers.
#include <gtest/gtest.h>

#include <string>

#include "platform/crypto/Crypto.h"
#include "platform/crypto/Hashes.h"

namespace {

using namespace Engine::Crypto;

// Only a view, so the string must outlive it. A literal passed here becomes a temporary that lasts
// to the end of the full expression, long enough for the calls below.
std::span<const uint8_t> Bytes(const std::string& text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// Every length around the 55/56/64-byte padding edges, and a few blocks.
std::string Message(size_t length) {
    std::string text(length, '\0');
    // Gives 7, 138, 13 and so on. As 131 is odd, all 256 byte values occur before the pattern
    // repeats, zero and high bytes among them.
    for (size_t i = 0; i < length; ++i) text[i] = static_cast<char>((i * 131 + 7) & 0xFF);
    return text;
}

TEST(PortableHash, PublishedVectors) {
    EXPECT_EQ(ToHex(Portable::Md5(Bytes(""))), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(ToHex(Portable::Md5(Bytes("abc"))), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(ToHex(Portable::Sha1(Bytes("abc"))), "a9993e364706816aba3e25717850c26c9cd0d89d");
    // At 56 bytes, the message has no room left in its 64-byte block for the padding byte and the
    // 8-byte length, so a second block is needed.
    EXPECT_EQ(ToHex(Portable::Sha1(Bytes("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"))),
              "84983e441c3bd26ebaae4aa1f95129e5e54670f1");
    EXPECT_EQ(ToHex(Portable::HmacSha1(Bytes("key"), Bytes("The quick brown fox jumps over the lazy dog"))),
              "de7c9b85b8b78aa6bc8a7a36f70a90701c9db4d9");
    // RFC 6070.
    EXPECT_EQ(ToHex(Portable::Pbkdf2HmacSha1("password", Bytes("salt"), 1, 20)),
              "0c60c80f961f0e71f3a9b524af6012062fe037a6");
    EXPECT_EQ(ToHex(Portable::Pbkdf2HmacSha1("password", Bytes("salt"), 4096, 20)),
              "4b007901b765489abead49d926f721d065a429c1");
    // The 25 bytes exceed SHA-1's 20, so a second output block is derived and cut to 5.
    EXPECT_EQ(ToHex(Portable::Pbkdf2HmacSha1("passwordPASSWORDpassword", Bytes("saltSALTsaltSALTsaltSALTsaltSALTsalt"),
                                             4096, 25)),
              "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038");
    // An iteration count of 0 yields an empty result, not a key.
    EXPECT_TRUE(Portable::Pbkdf2HmacSha1("password", Bytes("salt"), 0, 20).empty());
}

TEST(PortableHash, AgreesWithOpenSslAtEveryPaddingEdge) {
    // 55 bytes plus 1 of padding and 8 of length fill one block exactly, and 56 spill into a
    // second; 119 and 120 do the same one block later.
    for (size_t length : {0, 1, 55, 56, 57, 63, 64, 65, 119, 120, 128, 1000}) {
        SCOPED_TRACE(length);
        const std::string text = Message(length);
        EXPECT_EQ(ToHex(Portable::Md5(Bytes(text))), Md5Hex(text));
        // A long password is hashed first; the derived key reaches past one SHA-1 block.
        const std::string password = Message(length % 97 + 60);
        // Lengths 0 and 1 make passwords of 60 and 61 bytes, which fit HMAC's 64-byte block; the
        // rest run from 82 to 125 and do not. The 45 bytes asked for take three SHA-1 outputs, the
        // last cut to 5.
        EXPECT_EQ(Portable::Pbkdf2HmacSha1(password, Bytes(text), 3, 45), Pbkdf2HmacSha1(password, Bytes(text), 3, 45));
    }
}

}  // namespace
