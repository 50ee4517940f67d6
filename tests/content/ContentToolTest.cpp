/*
 * Runs the content tool as a child process and compares its output with what the game's own
 * reader, cipher and catalogue code make of the same bytes, so the two cannot drift apart. Inputs
 * are written to a TempFolder and passed by path. Refusals are checked from outside: the exit
 * code, an empty standard output and, where the input is at fault, a message on standard error.
 * Exit code 1 or another non-zero value marks bad input, while 2 is expected for a wrong command
 * line.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/TempFolder.h"
#include "content/ToolProcess.h"
#include "music/CatalogueCodec.h"
#include "music/StringCipher.h"
#include "music/engine/BeatMapReader.h"
#include "music/engine/FileController.h"

using Tonvale::BeatAudio::BeatMapReader;
using Tonvale::BeatAudio::CatalogueCodec;
using Tonvale::BeatAudio::StringCipher;
using Tonvale::BeatAudio::GameInterface::Song;

namespace {

// Beats in time order and within the hour the tool accepts; the values test rounding and floats.
const char* kBeatMap = R"({"Id":31,"Name":"Sóng gió — 東京","Artist":"x","Duration":95.123456,"BPM":123.45678,
    "BPM_offset":1e-7,"nodesEasy":[{"Id":4,"Appear":0.1,"Duration":0.33333334,"Note":64},
    {"Id":8,"Appear":2.0125},{"Id":5,"Appear":9.9,"isActive":false},{"Id":6,"Appear":12.34567,"Duration":3.4e38},
    {"Id":7,"Appear":3599.2165,"Note":-3}]})";

// The tool's Song, read back as float32 exactly as the tool printed it.
Song ReadBack(const std::string& out) {
    // at() throws when a key is absent, so a field the tool fails to print breaks the test instead
    // of leaving a default value behind.
    nlohmann::json value = nlohmann::json::parse(out);
    Song song;
    song.Id = value.at("Id").get<int32_t>();
    song.Name = value.at("Name").get<std::string>();
    song.Duration = value.at("Duration").get<float>();
    song.BPM = value.at("BPM").get<float>();
    song.BPM_offset = value.at("BPM_offset").get<float>();
    for (const nlohmann::json& node : value.at("nodes")) {
        Tonvale::BeatAudio::GameInterface::Node n;
        n.Id = node.at("Id").get<int32_t>();
        n.Appear = node.at("Appear").get<float>();
        n.Duration = node.at("Duration").get<float>();
        n.Note = node.at("Note").get<int32_t>();
        song.nodes.push_back(n);
    }
    return song;
}

TEST(ContentToolTest, BeatmapPrintsTheGamesSongPlainOrEnciphered) {
    TempFolder folder;
    Song expected = BeatMapReader::LoadSongFromString(kBeatMap);
    // The map lists five beats; the one with isActive false is dropped, which leaves four.
    ASSERT_EQ(expected.nodes.size(), 4u);
    std::string plain = folder.Write("beat.json", kBeatMap);
    // The marker goes in front of the enciphered text and is not itself enciphered.
    std::string ciphered = folder.Write("beat.txt", "kyv" + StringCipher::Encrypt(kBeatMap, "qwerty"));

    ToolProcess::Result fromPlain = ToolProcess::Run({"beatmap", plain});
    ASSERT_EQ(fromPlain.exitCode, 0) << fromPlain.err;
    EXPECT_EQ(ReadBack(fromPlain.out), expected);
    ToolProcess::Result fromCipher = ToolProcess::Run({"beatmap", ciphered, "--pass", "qwerty"});
    ASSERT_EQ(fromCipher.exitCode, 0) << fromCipher.err;
    // Compared as bytes, so the enciphered input must give the very same text as the plain one,
    // formatting included.
    EXPECT_EQ(fromCipher.out, fromPlain.out);
    // 12.34567 must come out rounded to three decimals, as 12.346.
    EXPECT_NE(fromPlain.out.find("\"Appear\": 12.346"), std::string::npos) << fromPlain.out;

    ToolProcess::Result wrongPass = ToolProcess::Run({"beatmap", ciphered, "--pass", "other"});
    EXPECT_NE(wrongPass.exitCode, 0);
    // On failure nothing may reach standard output, so that a caller redirecting it never stores
    // half a result.
    EXPECT_TRUE(wrongPass.out.empty());
    EXPECT_NE(wrongPass.err.find("beatbound-content:"), std::string::npos);
}

TEST(ContentToolTest, BeatmapRefusesWhatTheGameCannotPlayWithTheReason) {
    TempFolder folder;
    struct Case {
        const char* name;
        std::string text;
        const char* reason;
    };
    // In "out of order" beats are counted from zero, so beat 1 is the second. In "absurd time" the
    // -3 is out of order as well, yet the range message is expected, so the range has to be
    // reported first. The oversized map is valid JSON followed by 9 << 20 = 9437184 spaces, over
    // the 8388608 limit, so size alone is the reason to refuse it.
    const Case cases[] = {
        {"no beats", R"({"foo":1})", "nodesEasy has 0 active beats"},
        {"one beat", R"({"nodesEasy":[{"Appear":1}]})", "nodesEasy has 1 active beats"},
        {"not an object", R"([{"Appear":1}])", "is a JSON array, not an object"},
        {"out of order", R"({"nodesEasy":[{"Appear":1},{"Appear":0.5}]})", "beats out of order: beat 1 at 0.5 s"},
        {"absurd time", R"({"nodesEasy":[{"Appear":1},{"Appear":-3}]})", "outside 0 to 3600 s"},
        {"over the size", std::string(R"({"nodesEasy":[{"Appear":1},{"Appear":2}]})") + std::string(9 << 20, ' '),
         "more than the 8388608 allowed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same file name is reused, because each write replaces the previous text before the
        // tool runs.
        ToolProcess::Result r = ToolProcess::Run({"beatmap", folder.Write("map.json", c.text)});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(r.out.empty());
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
    }
}

TEST(ContentToolTest, CipherRoundTripsWithOrWithoutMarker) {
    TempFolder folder;
    const std::string text = "Привет, 사랑해요\n{\"a\":1}";
    std::string input = folder.Write("plain.txt", text);
    ToolProcess::Result encrypted = ToolProcess::Run({"cipher", "encrypt", input, "--pass", "pewtak"});
    ASSERT_EQ(encrypted.exitCode, 0) << encrypted.err;
    ASSERT_TRUE(encrypted.out.starts_with("kyv"));
    // No password is passed here, so this also checks that the game's reader opens text enciphered
    // with the password given to the tool above.
    EXPECT_EQ(Tonvale::BeatAudio::FileController::DecryptIfNeeded(encrypted.out), text);

    std::string withMarker = folder.Write("with.txt", encrypted.out);
    // Dropping the first three characters removes the kyv marker and leaves the bare cipher text.
    std::string withoutMarker = folder.Write("without.txt", encrypted.out.substr(3));
    for (const std::string& file : {withMarker, withoutMarker}) {
        ToolProcess::Result decrypted = ToolProcess::Run({"cipher", "decrypt", file, "--pass", "pewtak"});
        EXPECT_EQ(decrypted.exitCode, 0) << decrypted.err;
        EXPECT_EQ(decrypted.out, text);
    }
    // The marker is intact here, so the password is the one thing that can cause the failure.
    EXPECT_NE(ToolProcess::Run({"cipher", "decrypt", withMarker, "--pass", "wrong"}).exitCode, 0);
}

TEST(ContentToolTest, CatalogueEncodeDecodeRoundTripAndRefusals) {
    TempFolder folder;
    const std::string key = BB_TEST_CATALOGUE_KEY;
    const std::string inner =
        R"({"numberSong":2,"listSong":[{"Id":1,"Name":"Caf\u00e9 \u6771\u4eac","Genre":"Pop,,Dance"},)"
        R"({"Id":2,"Name":"\uc0ac\ub791","newInfor":{"Id":3}}]})";
    ToolProcess::Result encoded = ToolProcess::Run(
        {"catalogue", "encode", folder.Write("in.json", inner), "--key", key});
    ASSERT_EQ(encoded.exitCode, 0) << encoded.err;
    ToolProcess::Result decoded = ToolProcess::Run(
        {"catalogue", "decode", folder.Write("c.txt", encoded.out), "--key", key});
    ASSERT_EQ(decoded.exitCode, 0) << decoded.err;
    // Byte for byte: the round trip may not reformat the JSON or rewrite its escapes.
    EXPECT_EQ(decoded.out, inner);
    auto catalogue = CatalogueCodec::Decode(encoded.out, key);
    ASSERT_TRUE(catalogue.has_value());
    EXPECT_EQ(catalogue->GetInfor(1)->Name, "Café 東京");

    // Titles written as raw UTF-8 in any script read back as written.
    const std::string raw = R"({"numberSong":2,"listSong":[{"Id":1,"Name":"Ночной город","Artist":"Zoë"},)"
                            R"({"Id":2,"Name":"夜の街 🎵"}]})";
    ToolProcess::Result rawEncoded = ToolProcess::Run(
        {"catalogue", "encode", folder.Write("raw.json", raw), "--key", key});
    ASSERT_EQ(rawEncoded.exitCode, 0) << rawEncoded.err;
    auto rawCatalogue = CatalogueCodec::Decode(rawEncoded.out, key);
    ASSERT_TRUE(rawCatalogue.has_value());
    EXPECT_EQ(rawCatalogue->GetInfor(1)->Name, "Ночной город");
    EXPECT_EQ(rawCatalogue->GetInfor(1)->Artist.str(), "Zoë");
    EXPECT_EQ(rawCatalogue->GetInfor(2)->Name, "夜の街 🎵");

    struct Refusal {
        const char* why;
        std::vector<std::string> args;
    };
    // The files are written while this table is built, before the first run, so each entry needs a
    // file name of its own. Apart from the fault it names, an entry is kept valid: "wrong key",
    // for instance, uses the catalogue encoded above. In the first entry the lone byte E9 is
    // followed by a quote, not a continuation byte, so it is not UTF-8.
    const std::vector<Refusal> refusals = {
        {"text that is not UTF-8",
         {"catalogue", "encode", folder.Write("latin1.json", "{\"listSong\":[{\"Name\":\"Caf\xE9\"}]}"), "--key", key}},
        {"key folding to 0x80 or more",
         {"catalogue", "encode", folder.Write("ascii.json", R"({"numberSong":0})"), "--key", "\xE2\x82\xAC"}},
        {"not JSON", {"catalogue", "encode", folder.Write("bad.json", "{"), "--key", key}},
        {"bad Base64", {"catalogue", "decode", folder.Write("bad.txt", "%%%"), "--key", key}},
        {"wrong key", {"catalogue", "decode", folder.Write("c2.txt", encoded.out), "--key", "another-key"}},
        {"missing file", {"catalogue", "decode", (folder.Path() / "absent.txt").string(), "--key", key}},
        {"missing key", {"catalogue", "decode", folder.Write("c3.txt", encoded.out)}},
    };
    for (const Refusal& r : refusals) {
        ToolProcess::Result result = ToolProcess::Run(r.args);
        EXPECT_NE(result.exitCode, 0) << r.why;
        EXPECT_TRUE(result.out.empty()) << r.why;
        EXPECT_NE(result.err.find("beatbound-content:"), std::string::npos) << r.why << ": " << result.err;
    }
}

TEST(ContentToolTest, UnknownCommandsAndOptionsAreUsageErrors) {
    EXPECT_EQ(ToolProcess::Run({}).exitCode, 2);
    EXPECT_EQ(ToolProcess::Run({"bogus"}).exitCode, 2);
    // x.json is never created; the misspelt option must be reported as a usage error (2) all the
    // same.
    EXPECT_EQ(ToolProcess::Run({"beatmap", "x.json", "--paas", "p"}).exitCode, 2);
    // 99999 is above 65535, the highest TCP port. It has to be refused before serving starts, as
    // Run would otherwise wait for a server that does not end.
    EXPECT_EQ(ToolProcess::Run({"serve", "/", "--port", "99999"}).exitCode, 2);
}

}  // namespace
