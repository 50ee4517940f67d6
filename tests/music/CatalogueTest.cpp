/*
 * Exercises the stored catalogue from both ends: CatalogueCodec turns a ListSong or JSON text into
 * a masked Base64 file and back, and ListSong looks songs up, adds them and reads them from text.
 * Entry and MultiScriptCatalogue build the input. Encoding and decoding must use the same key,
 * since its bytes are folded into one that masks and unmasks the text. The list tests lean on
 * numberSong, which limits what GetInfor can see, so a list filled by hand needs its count set
 * too. LogCapture collects messages so that failures can be checked by what they report.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "music/AudioConfig.h"
#include "music/CatalogueCodec.h"
#include "music/ListSong.h"
#include "platform/core/Log.h"
#include "platform/crypto/Crypto.h"

using Tonvale::BeatAudio::CatalogueCodec;
using Tonvale::BeatAudio::ListSong;
using Tonvale::BeatAudio::Data::AudioConfig;
using Tonvale::BeatAudio::Data::SongInfor;
using Tonvale::BeatAudio::Data::UnlockCondition;

namespace {

// The file names follow from the id: Entry(2, "b") gets song_2.ogg and beat_2.json. Two entries
// with the same id therefore differ in name alone.
SongInfor Entry(int32_t id, std::string name) {
    SongInfor entry;
    entry.Id = id;
    entry.Name = std::move(name);
    entry.source_Audio = "song_" + std::to_string(id) + ".ogg";
    entry.source_Beat = "beat_" + std::to_string(id) + ".json";
    return entry;
}

// Builds six entries with Ids 1 to 6 and spreads non-default values over them, so that a field
// lost in a round trip makes the catalogues unequal.
ListSong MultiScriptCatalogue() {
    ListSong catalogue;
    for (const char* name :
         {"Café déjà vu", "Sóng gió Việt Nam", "夜に駆ける", "사랑해요", "Привет, мир", "Pop,,Dance"}) {
        // The size is read before the push, so the first entry gets Id 1.
        catalogue.listSong.push_back(Entry(static_cast<int32_t>(catalogue.listSong.size()) + 1, name));
    }
    catalogue.listSong[0].Genre = "Pop,,Dance";
    catalogue.listSong[0].IsHot = catalogue.listSong[1].IsNew = catalogue.listSong[2].IsTrend = true;
    catalogue.listSong[3].IsTop = true;
    catalogue.listSong[3].Hard = 3;
    catalogue.listSong[4].UnlockCondition = UnlockCondition::HardCurrency;
    catalogue.listSong[4].ValueUnlockCondition = 20;
    // The outer entry owns the nested one. Its Id of 99 keeps it apart from the listed songs.
    catalogue.listSong[5].newInfor = std::make_unique<SongInfor>(Entry(99, "Ünïcode nested"));
    // GetInfor stops at this count, so it is set after the last entry is in.
    catalogue.numberSong = static_cast<int32_t>(catalogue.listSong.size());
    return catalogue;
}

// The names are non-ASCII on purpose: they have to survive under masking keys as well as under
// keys whose fold is zero.
TEST(CatalogueCodecTest, MultiScriptCatalogueRoundTripsUnderAsciiKeys) {
    ListSong catalogue = MultiScriptCatalogue();
    // The third key folds to zero, as 0x01 ^ 0x02 ^ 0x03 is 0, which leaves the text unmasked. "K"
    // folds to its own byte, 0x4B.
    for (const std::string key : {"quilvex-beat", "", "\x01\x02\x03", "K"}) {
        std::optional<std::string> file = CatalogueCodec::EncodeCatalogue(catalogue, key);
        ASSERT_TRUE(file.has_value()) << key;
        std::optional<ListSong> back = CatalogueCodec::Decode(*file, key);
        ASSERT_TRUE(back.has_value()) << key;
        EXPECT_EQ(*back, catalogue) << key;
    }
}

// Builds the file without the codec's encoder, so an error made alike in encoding and decoding
// cannot hide.
TEST(CatalogueCodecTest, DecodeFollowsTheFileFormatByHand) {
    // Base64(JSON XOR fold), fold of "AB" is 0x03.
    std::string inner = R"({"numberSong":1,"listSong":[{"Id":5,"Name":"x","newInfor":{"Id":6}}]})";
    std::vector<uint8_t> masked(inner.begin(), inner.end());
    // The opening brace, 0x7B, becomes 0x78 here, and the same XOR while decoding brings it back.
    for (uint8_t& b : masked) b ^= 0x03;
    // The added line break shows that one at the end of a file does not stop it from being read.
    std::optional<ListSong> catalogue = CatalogueCodec::Decode(Engine::Crypto::Base64Encode(masked) + "\n", "AB");
    ASSERT_TRUE(catalogue.has_value());
    // These two checks end the test early, because the lines after them follow the pointers.
    ASSERT_NE(catalogue->GetInfor(5), nullptr);
    ASSERT_NE(catalogue->GetInfor(5)->newInfor, nullptr);
    EXPECT_EQ(catalogue->GetInfor(5)->newInfor->Id, 6);
    // DecodeText stops one step earlier and gives the JSON text itself, byte for byte.
    EXPECT_EQ(CatalogueCodec::DecodeText(Engine::Crypto::Base64Encode(masked), "AB"), inner);
}

// The calls build on each other because xorIt changes its argument: each result is the starting
// text of the next call, so their order matters.
TEST(CatalogueCodecTest, XorItFoldsTheKey) {
    std::string data = "HelloWorld";
    EXPECT_EQ(CatalogueCodec::xorIt(data, "\x01\x02\x03", 1), "HelloWorld");
    // 0x20 is the bit that separates upper from lower case in ASCII, so H, 0x48, turns into h,
    // 0x68.
    EXPECT_EQ(CatalogueCodec::xorIt(data, "\x20", 1), "hELLOwORLD");
    EXPECT_EQ(data, "hELLOwORLD");                                    // in place
    // data is already masked by the earlier call, so masking it again with the same byte restores
    // the original.
    EXPECT_EQ(CatalogueCodec::xorIt(data, "\x20", 0), "HelloWorld");  // direction changes nothing
    std::string empty;
    EXPECT_EQ(CatalogueCodec::xorIt(empty, "key", 1), "");
}

TEST(CatalogueCodecTest, BadInputGivesNothing) {
    Engine::LogCapture log;
    EXPECT_FALSE(CatalogueCodec::Decode("", "k").has_value());
    EXPECT_FALSE(CatalogueCodec::Decode("@@not base64@@", "k").has_value());
    EXPECT_TRUE(log.Contains("Catalogue file is not Base64 text"));
    // Proper Base64 whose content is an array that never closes, so decoding gets as far as the
    // JSON and fails there.
    std::string notJson = Engine::Crypto::Base64Encode(std::vector<uint8_t>{'[', '1'});
    EXPECT_FALSE(CatalogueCodec::Decode(notJson, "").has_value());
}

// Each refused text must also leave a message in error, so that the caller can tell why no file
// was made.
TEST(CatalogueCodecTest, EncodeRefusesWhatWouldNotReadBack) {
    struct Case {
        const char* why;
        std::string text;
        std::string key;
    };
    // The euro sign's bytes give 0xE2 ^ 0x82 ^ 0xAC = 0xCC. Its top bit is set, so even ASCII text
    // leaves the ASCII range when masked: 0x7B would become 0xB7.
    const std::vector<Case> refused = {
        {"key (the euro sign) folds to 0xCC", R"({"numberSong":0})", "\xE2\x82\xAC"},
        {"non-ASCII text under a masking key", R"({"listSong":[{"Name":"Café"}]})", "quilvex-beat"},
        {"text is not UTF-8", "{\"Name\":\"\xFF\"}", ""},
    };
    for (const Case& c : refused) {
        std::string error;
        EXPECT_FALSE(CatalogueCodec::Encode(c.text, c.key, &error).has_value()) << c.why;
        EXPECT_FALSE(error.empty()) << c.why;
    }
    // The same text with the non-ASCII characters escaped is accepted; a zero fold keeps UTF-8 as is.
    EXPECT_TRUE(CatalogueCodec::Encode(R"({"listSong":[{"Name":"Caf\u00e9"}]})", "quilvex-beat").has_value());
    // Two equal bytes cancel, so "aa" folds to zero and the é is stored as plain UTF-8.
    std::optional<std::string> raw = CatalogueCodec::Encode(R"({"listSong":[{"Name":"Café"}]})", "aa");
    ASSERT_TRUE(raw.has_value());
    EXPECT_EQ(CatalogueCodec::Decode(*raw, "aa")->listSong.at(0).Name, "Café");
}

// GetInfor looks through the entries from the front, up to numberSong or the end of the list,
// whichever comes first, and returns the first match. With Id 2 listed twice it gives "b".
TEST(ListSongTest, GetInforStopsAtNumberSongAndListEnd) {
    ListSong catalogue;
    catalogue.listSong = {Entry(1, "a"), Entry(2, "b"), Entry(2, "c")};
    catalogue.numberSong = 2;
    EXPECT_EQ(catalogue.GetInfor(2)->Name, "b");
    EXPECT_EQ(catalogue.GetInfor(7), nullptr);
    catalogue.numberSong = 1;
    EXPECT_EQ(catalogue.GetInfor(2), nullptr);  // hidden beyond numberSong
    catalogue.numberSong = 50;
    EXPECT_EQ(catalogue.GetInfor(1)->Name, "a");  // larger than the list: stops at its end
    // A negative count behaves like zero: no entry is looked at.
    catalogue.numberSong = -3;
    EXPECT_EQ(catalogue.GetInfor(1), nullptr);
}

// Each case starts from a list with Ids 1 and 2. The new Id is refused when it is already listed,
// unless the old entry has that same Id. Otherwise the new entry replaces the listed old one, or
// is appended if there is none: old 1 with new 9 keeps the size at 2, old 5 with new 9 makes it 3.
TEST(ListSongTest, AddSongToConfigRules) {
    struct Case {
        const char* why;
        bool giveOld;
        int32_t oldId;
        int32_t newId;
        bool result;
        const char* logLine;  // "" for none
        size_t size;
    };
    const std::vector<Case> cases = {
        {"new id, no old entry: appended", false, 0, 9, true, "", 3},
        {"existing id, no old entry", false, 0, 2, false, "Id mới đã tồn tại trong list, không thể thêm mới!!!!", 2},
        {"existing id, old entry with another id", true, 1, 2, false,
         "Id mới đã tồn tại trong list, không thể thay thế!!!!", 2},
        {"existing id, old entry with the same id: replaced", true, 2, 2, true, "", 2},
        {"new id, old entry exists: replaced by a copy", true, 1, 9, true, "", 2},
        {"new id, old entry unknown: appended", true, 5, 9, true, "", 3},
    };
    for (const Case& c : cases) {
        ListSong catalogue;
        catalogue.listSong = {Entry(1, "one"), Entry(2, "two")};
        catalogue.numberSong = 2;
        SongInfor oldEntry = Entry(c.oldId, "old");
        SongInfor newEntry = Entry(c.newId, "new");
        // The nested entry is there for the deep copy check at the end of the loop.
        newEntry.newInfor = std::make_unique<SongInfor>(Entry(50, "nested"));
        Engine::LogCapture log;
        // Starts empty, so a callback that is never called fails the comparison below instead of
        // passing for a false result.
        std::optional<bool> reported;
        catalogue.Add_Song_To_Config(c.giveOld ? &oldEntry : nullptr, newEntry, [&](bool ok) { reported = ok; });
        EXPECT_EQ(reported, c.result) << c.why;
        EXPECT_EQ(catalogue.listSong.size(), c.size) << c.why;
        // The count has to match the list after a refusal too. After an append it must grow, or
        // GetInfor would not reach the new entry.
        EXPECT_EQ(catalogue.numberSong, static_cast<int32_t>(c.size)) << c.why;
        if (std::string(c.logLine).empty()) {
            EXPECT_TRUE(log.Lines().empty()) << c.why;
        } else {
            EXPECT_TRUE(log.Contains(c.logLine)) << c.why;
        }
        if (c.result) {
            const SongInfor* added = catalogue.GetInfor(c.newId);
            ASSERT_NE(added, nullptr) << c.why;
            EXPECT_EQ(*added, newEntry) << c.why;
            // Equal content at another address: the catalogue holds its own nested entry, and the
            // caller's stays with the caller.
            EXPECT_NE(added->newInfor.get(), newEntry.newInfor.get()) << "deep copy: " << c.why;
        }
    }
}

TEST(ListSongTest, ReadsDefaultsAndCapsNesting) {
    std::string deep = R"({"Id":0})";
    // Wraps outwards, so the outermost entry has Id 20 and twenty newInfor links below it, more
    // than the cap allows.
    for (int i = 1; i <= 20; ++i) deep = R"({"Id":)" + std::to_string(i) + R"(,"newInfor":)" + deep + "}";
    std::optional<ListSong> catalogue = ListSong::FromText(
        R"({"numberSong":2,"listSong":[{"id":3,"Name":"x","UnlockCondition":2,"IsHot":"yes"},7,)" + deep + "]}");
    ASSERT_TRUE(catalogue.has_value());
    // The list in the text has three elements, but the bare 7 is no object and is skipped.
    ASSERT_EQ(catalogue->listSong.size(), 2u);
    const SongInfor& first = catalogue->listSong[0];
    // Keys match by exact case, so "id" is not read and Id keeps its default of 0.
    EXPECT_EQ(first.Id, 0);
    EXPECT_EQ(first.UnlockCondition, UnlockCondition::Stars);
    // A string is not accepted for a flag, so "yes" leaves the default.
    EXPECT_FALSE(first.IsHot);
    EXPECT_EQ(first.newInfor, nullptr);
    int depth = 0;
    // Counts the links that were kept. The entry at the cap is still there but has no nested entry
    // of its own.
    for (const SongInfor* e = &catalogue->listSong[1]; e->newInfor; e = e->newInfor.get()) ++depth;
    EXPECT_EQ(depth, SongInfor::kMaxNestedDepth);
    EXPECT_EQ(ListSong().numberSong, 0);
    EXPECT_EQ(AudioConfig::LIST_SONG_CONFIG, "config_list_song_1.0.0.txt");
}

}  // namespace
