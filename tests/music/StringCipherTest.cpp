/*
 * Checks the encryption of stored texts layer by layer. StringCipher turns text and a pass phrase
 * into Base64 that holds a salt, an IV and cipher blocks, and back again. FileController
 * recognises a stored text by the marker "kyv" in front and deciphers it with its password, and
 * BeatMapReader makes a Song of the result. ReadSample supplies a fixed ciphertext, so decryption
 * is also held to data that Encrypt did not produce in the same run. The password is static state
 * shared by these tests, so a test that changes it must put it back.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "music/StringCipher.h"
#include "music/engine/BeatMapReader.h"
#include "music/engine/FileController.h"
#include "platform/core/Log.h"
#include "platform/crypto/Crypto.h"

using Tonvale::BeatAudio::BeatMapReader;
using Tonvale::BeatAudio::FileController;
using Tonvale::BeatAudio::StringCipher;
using Tonvale::BeatAudio::GameInterface::Song;

namespace {

// KEY=VALUE lines of the published sample; '#' lines are comments.
std::map<std::string, std::string> ReadSample() {
    // If the file cannot be opened, the loop reads nothing and the map comes back empty. Tests
    // then see empty values for the missing keys.
    std::ifstream in(std::string(BB_TESTDATA_DIR) + "/music/string-cipher-sample.txt");
    std::map<std::string, std::string> values;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        // Splits at the first equals sign only, because a Base64 value may itself end in equals
        // signs.
        auto eq = line.find('=');
        if (eq != std::string::npos) values[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return values;
}

TEST(StringCipherTest, RoundTripsEmptyAsciiAndNonAscii) {
    for (const std::string text : {"", "plain ASCII text {\"a\":1}", "Sóng gió — 東京 — Привет — 사랑"}) {
        std::string cipher = StringCipher::Encrypt(text, "pewtak");
        EXPECT_EQ(StringCipher::Decrypt(cipher, "pewtak"), text);
    }
}

TEST(StringCipherTest, LayoutIsSaltIvAndWholeBlocksWithFreshRandomness) {
    std::string a = StringCipher::Encrypt("", "pewtak");
    std::string b = StringCipher::Encrypt("", "pewtak");
    // Salt and IV are drawn afresh for each call, so the same text and pass phrase must not give
    // the same result twice.
    EXPECT_NE(a, b);
    EXPECT_EQ(Engine::Crypto::Base64Decode(a)->size(), 96u);
    // Text that fills a block exactly still gets padding, which takes a whole block more. 32
    // characters give 64 bytes of cipher, and with 32 bytes each of salt and IV that makes 128.
    EXPECT_EQ(Engine::Crypto::Base64Decode(StringCipher::Encrypt(std::string(32, 'x'), "p"))->size(), 128u);
    EXPECT_EQ(StringCipher::Generate256BitsOfRandomEntropy().size(), 32u);
    EXPECT_EQ(StringCipher::Keysize, 256);
    EXPECT_EQ(StringCipher::DerivationIterations, 1000);
}

TEST(StringCipherTest, DecryptsThePublishedSample) {
    auto sample = ReadSample();
    // Indexing a map creates missing keys with an empty value, so this line is what catches an
    // absent sample file.
    ASSERT_FALSE(sample["CIPHER"].empty());
    EXPECT_EQ(StringCipher::Decrypt(sample["CIPHER"], sample["PASS"]), sample["PLAIN"]);
}

TEST(StringCipherTest, FailuresGiveNothing) {
    std::string good = StringCipher::Encrypt("secret", "pewtak");
    // 63 bytes are one short of salt and IV together. 64 bytes hold both but leave no cipher block
    // behind them.
    const std::vector<std::string> bad = {"not base64!", Engine::Crypto::Base64Encode(std::vector<uint8_t>(63, 1)),
                                          Engine::Crypto::Base64Encode(std::vector<uint8_t>(64, 1))};
    for (const std::string& text : bad) EXPECT_FALSE(StringCipher::Decrypt(text, "pewtak").has_value()) << text;
    // Another pass phrase: bad padding, or rarely a valid-looking padding that yields other bytes.
    EXPECT_NE(StringCipher::Decrypt(good, "wrongp"), std::optional<std::string>("secret"));
}

// The marker counts just at the very start and in this exact case. The marker alone already counts
// as enciphered, whether or not anything can be deciphered after it.
TEST(FileControllerTest, IsEncryptIsOrdinalAndCaseSensitive) {
    struct Case {
        const char* text;
        bool enciphered;
    };
    const std::vector<Case> cases = {{"kyvAAAA", true}, {"kyv", true}, {"Kyv", false}, {"KYVabc", false},
                                     {" kyv", false},   {"ky", false}, {"", false},    {"{\"kyv\":1}", false}};
    for (const Case& c : cases) EXPECT_EQ(FileController::IsEncrypt(c.text), c.enciphered) << c.text;
    EXPECT_EQ(FileController::textEnscrypt, "kyv");
}

TEST(FileControllerTest, ReadersDecipherOnlyMarkedTexts) {
    ASSERT_EQ(FileController::password, "pewtak");  // the build setting's default
    std::string plain = R"({"Id":7,"nodesEasy":[{"Appear":0.5},{"Appear":1.0}]})";
    std::string stored = "kyv" + StringCipher::Encrypt(plain, FileController::password);
    EXPECT_EQ(FileController::DecryptIfNeeded(stored), plain);
    EXPECT_EQ(FileController::DecryptIfNeeded(stored + "\n"), plain);  // a saved trailing line break
    // substr(3) removes the real marker, so the text differs from stored by the capital letter
    // alone and must come back as it was.
    EXPECT_EQ(FileController::DecryptIfNeeded("Kyv" + stored.substr(3)), "Kyv" + stored.substr(3));
    EXPECT_EQ(FileController::DecryptIfNeeded(" " + stored), " " + stored);

    Engine::LogCapture log;
    // A marked text that cannot be deciphered gives an empty string and not the stored text, and
    // the reader then makes a song without nodes.
    EXPECT_EQ(FileController::DecryptIfNeeded("kyv!!!"), "");
    EXPECT_EQ(BeatMapReader::SongFromStoredText("kyv!!!").nodes.size(), 0u);
    EXPECT_TRUE(log.Contains("File saved is failed"));

    Song ciphered = BeatMapReader::SongFromStoredText(stored);
    // Enciphered and plain storage of the same beat map must lead to equal songs.
    EXPECT_EQ(ciphered, BeatMapReader::SongFromStoredText(plain));
    EXPECT_EQ(ciphered.nodes.size(), 2u);
}

TEST(FileControllerTest, PublishedSampleReadsAsStoredBeatMap) {
    auto sample = ReadSample();
    // The sample holds the bare ciphertext, so the marker is put in front here as in a stored
    // file.
    auto song = BeatMapReader::SongFromStoredText("kyv" + sample["CIPHER"]);
    EXPECT_EQ(song.Id, 7);
    EXPECT_EQ(song.Name, "Sóng gió");
    ASSERT_EQ(song.nodes.size(), 2u);
    EXPECT_EQ(song.nodes[1].Appear, 1.0f);
}

TEST(FileControllerTest, CheckPassDerivesFromPackageNameOnlyWhenEmpty) {
    // The last six characters of the name are each moved on by their digit: "tbound" with
    // 1,0,1,0,1,0 becomes "ubpuod".
    EXPECT_EQ(FileController::DerivePassword("com.tonvale.beatbound", {1, 0, 1, 0, 1, 0}), "ubpuod");
    // A name shorter than six is matched to the last digits: a moves by 1 to b and b by 2 to d,
    // and the four nines go unused.
    EXPECT_EQ(FileController::DerivePassword("ab", {9, 9, 9, 9, 1, 2}), "bd");

    std::string saved = FileController::password;
    FileController::CheckPass();
    EXPECT_EQ(FileController::password, saved);
    // CheckPass derives a password only when there is none, so it has to be cleared first.
    FileController::password.clear();
    FileController::packageName = "org.example.game";
    FileController::CheckPass();
    EXPECT_EQ(FileController::password.size(), 6u);
    std::string derived = FileController::password;
    // The second call finds a password in place and must keep it.
    FileController::CheckPass();
    EXPECT_EQ(FileController::password, derived);
    // Other tests encrypt and read with the default password and would fail if the derived one
    // stayed.
    FileController::password = saved;
}

}  // namespace
