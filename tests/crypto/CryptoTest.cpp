/*
 * Checks key derivation, MD5, Base64 and random bytes against known answers and edge cases. The
 * key derivation cases come from a text file of named fields; the others are written out here.
 * Base64 is tested both ways, and the decoder must refuse malformed text instead of repairing it.
 */
#include "platform/crypto/Crypto.h"

#include <gtest/gtest.h>

#include "crypto/TestVectors.h"

using namespace Engine::Crypto;

TEST(Pbkdf2HmacSha1, PublishedVectors) {
    const auto records = TestVectors::Load("pbkdf2-hmac-sha1.txt");
    // A missing or shortened file would otherwise let the loop pass with little or nothing
    // checked.
    ASSERT_EQ(records.size(), 7u);
    for (const auto& r : records) {
        const auto salt = TestVectors::Bytes(r.at("S"));
        // The fields are text: the salt becomes bytes, and the iteration count and key length are
        // parsed as numbers.
        const auto key = Pbkdf2HmacSha1(r.at("P"), salt, std::stoi(r.at("c")), std::stoul(r.at("dkLen")));
        EXPECT_EQ(ToHex(key), r.at("DK")) << "P=" << r.at("P") << " c=" << r.at("c");
    }
}

TEST(Md5Hex, KnownValues) {
    EXPECT_EQ(Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Md5Hex("The quick brown fox jumps over the lazy dog"), "9e107d9d372bb6826bd81d3542a419d6");
    // The explicit length keeps the zero byte and the letter after it; built from a plain literal,
    // the string would end after "a".
    EXPECT_EQ(Md5Hex(std::string_view("a\0b", 3)), Md5Hex(std::string("a\0b", 3)));
}

TEST(Base64, RoundTripsEveryLength) {
    // Lengths 0 to 6 cover each remainder by three twice: one byte over gives two pads, two over
    // give one, and none over gives none.
    const std::vector<std::pair<std::string, std::string>> known = {{"", ""},
                                                                    {"f", "Zg=="},
                                                                    {"fo", "Zm8="},
                                                                    {"foo", "Zm9v"},
                                                                    {"foob", "Zm9vYg=="},
                                                                    {"fooba", "Zm9vYmE="},
                                                                    {"foobar", "Zm9vYmFy"}};
    for (const auto& [plain, encoded] : known) {
        EXPECT_EQ(Base64Encode(TestVectors::Bytes(plain)), encoded);
        EXPECT_EQ(Base64Decode(encoded), TestVectors::Bytes(plain)) << encoded;
    }
    // Runs through all byte values. The 344 characters that result are long enough to show an
    // encoder that wraps its lines.
    std::vector<uint8_t> all(256);
    for (int i = 0; i < 256; ++i) all[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
    const std::string text = Base64Encode(all);
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_NE(text.find('+'), std::string::npos);
    EXPECT_NE(text.find('/'), std::string::npos);
    EXPECT_EQ(Base64Decode(text), all);
}

TEST(Base64, BadInputIsReported) {
    // In "Zh==" the h stands for 33, binary 100001, whose low four bits belong to no byte and must
    // be zero; g is 32 and fits. Accepting both would give one byte two spellings.
    const std::vector<std::string> bad = {
        "Zg",        // length not a multiple of four
        "Zg=",       // same, with padding
        "Z===",      // three pads
        "====",      // nothing but padding
        "Zg==Zg==",  // padding in the middle
        "Zm=v",      // '=' before a data character
        "Zh==",      // non-zero pad bits
        "Zm9=",      // non-zero pad bits, one pad
        "Zm9v\n",    // line break
        "Zm 9v",     // space
        "Zm-v",      // URL-safe alphabet
        "Zm_v",     std::string("Zm\0v", 4), "\xff\xfe\xfd\xfc",
    };
    // Failure is an empty optional, which keeps it apart from the valid empty result for "".
    for (const auto& text : bad) EXPECT_FALSE(Base64Decode(text).has_value()) << '"' << text << '"';
}

TEST(RandomBytes, GivesRequestedCountAndDiffers) {
    EXPECT_TRUE(RandomBytes(0).empty());
    const auto a = RandomBytes(32);
    const auto b = RandomBytes(32);
    EXPECT_EQ(a.size(), 32u);
    // Two equal draws of 256 random bits are too unlikely to make this check fail by chance.
    EXPECT_NE(a, b);
}
