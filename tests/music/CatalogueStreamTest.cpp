// The stored catalogue read a piece at a time gives what the whole-file reader gives, and its
// texts live in shared chunks that outlast the read.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "music/CatalogueCodec.h"
#include "music/CatalogueStream.h"
#include "music/SharedText.h"
#include "platform/crypto/Crypto.h"

namespace {

using Tonvale::BeatAudio::CatalogueCodec;
using Tonvale::BeatAudio::CatalogueReader;
using Tonvale::BeatAudio::CatalogueStream;
using Tonvale::BeatAudio::ListSong;
using Tonvale::BeatAudio::SharedText;
using Tonvale::BeatAudio::TextArena;
using Tonvale::BeatAudio::Data::SongInfor;

constexpr const char* kKey = "quilvex-beat";

// The encoder takes unsigned bytes, so the string's storage is viewed as such without copying it.
std::string Base64(const std::string& bytes) {
    return Engine::Crypto::Base64Encode(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

// Inner bytes masked with the key's fold, as a stored file holds them.
std::string Masked(std::string inner) {
    // One byte masks the whole text. XOR with the same byte restores it, so this helper needs no
    // counterpart for reading.
    const uint8_t fold = CatalogueCodec::KeyFold(kKey);
    for (char& c : inner) c = static_cast<char>(static_cast<uint8_t>(c) ^ fold);
    return Base64(inner);
}

// Gathers the streamed entries into a ListSong that can be compared with the whole-file result.
// When the outcome is not Read, the entries gathered so far are dropped and nullopt is returned.
std::optional<ListSong> Streamed(const std::string& file, size_t piece, CatalogueStream::Outcome* outcome = nullptr) {
    ListSong list;
    // restart has to empty the list because a second "listSong" key replaces the first. In the
    // case with the list named twice, Id 1 has already been handed over and must not remain beside
    // Id 2.
    const CatalogueReader::Sink sink{.entry = [&](SongInfor&& entry) { list.listSong.push_back(std::move(entry)); },
                                     .restart = [&] { list.listSong.clear(); }};
    const CatalogueStream::Result result = CatalogueStream::ReadText(file, kKey, sink, piece);
    if (outcome != nullptr) *outcome = result.outcome;
    if (result.outcome != CatalogueStream::Outcome::Read) return std::nullopt;
    // The count comes with the result and not through the sink, as its key may stand before or
    // after the list.
    list.numberSong = result.numberSong;
    return list;
}

TEST(CatalogueStream, EveryPieceSizeReadsWhatTheWholeFileReaderReads) {
    const std::string inner =
        R"({"numberSong":3,"listSong":[{"Id":1,"Name":"Sóng gió 夜に駆ける","Artist":"Mưa","Genre":"Pop,,Dance"},)"
        R"({"Id":2,"Name":"Ça plane","newInfor":{"Id":9,"Name":"Звезда"}},7,{"Id":3,"Name":"Heartbeat"}]})";
    std::string invalid = inner;  // a stray byte that is no UTF-8, inside a title
    // 0xC3 opens a two-byte character and needs a continuation byte, which the p of "plane" is
    // not.
    invalid.insert(invalid.find("plane"), "\xC3");
    std::string split = Masked(inner);
    // The first line holds 60 characters and the next ones 59, because the step of 61 includes the
    // two break characters. Later breaks thus fall inside groups of four Base64 characters, not
    // just between them.
    for (size_t at = 60; at < split.size(); at += 61) split.insert(at, "\r\n");
    struct Case {
        const char* name;
        std::string file;
        bool reads;
    };
    const std::vector<Case> cases{
        {"plain", Masked(inner), true},
        {"an invalid byte replaced", Masked(invalid), true},
        {"lines of Base64", split, true},
        {"a list named twice: the last one", Masked(R"({"listSong":[{"Id":1}],"listSong":[{"Id":2}]})"), true},
        {"not Base64", "not base64 at all!", false},
        {"padding in the middle", Masked(inner).insert(8, "===="), false},
        {"cut short", Masked(inner).substr(0, 90), false},
        {"not an object", Masked("[1,2]"), false},
        {"empty", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<ListSong> whole = CatalogueCodec::Decode(c.file, kKey);
        // The whole-file reader is held to the expected answer first, so two readers failing alike
        // cannot pass for agreement.
        ASSERT_EQ(whole.has_value(), c.reads);
        // The small sizes cut Base64 groups and multi-byte characters between pieces, while 4096
        // takes these texts in one piece.
        for (size_t piece : {1, 2, 3, 5, 7, 64, 4096}) {
            SCOPED_TRACE(piece);
            const std::optional<ListSong> streamed = Streamed(c.file, piece);
            ASSERT_EQ(streamed.has_value(), c.reads);
            if (c.reads) {
                EXPECT_EQ(*streamed, *whole);
            }
        }
    }
    CatalogueStream::Outcome outcome{};
    Streamed("", 4096, &outcome);
    EXPECT_EQ(outcome, CatalogueStream::Outcome::Empty);
    Streamed("&&&&", 4096, &outcome);
    EXPECT_EQ(outcome, CatalogueStream::Outcome::NotBase64);
    // This text unmasks properly but ends before the list's value, so the failure belongs to the
    // JSON and not to the Base64.
    Streamed(Masked("{\"listSong\":"), 4096, &outcome);
    EXPECT_EQ(outcome, CatalogueStream::Outcome::NotJson);
}

// The sink receives whole entries before the outcome is known. A caller that wants all or nothing
// must discard them itself, as Streamed does.
TEST(CatalogueStream, EntriesBeforeABreakAreHandedOverAsTheyAreRead) {
    std::vector<int> ids;
    // No restart is given, since this text names its list once.
    const CatalogueReader::Sink sink{.entry = [&](SongInfor&& entry) { ids.push_back(entry.Id); }};
    const std::string file = Masked(R"({"listSong":[{"Id":1},{"Id":2},{"Id":3},{"Id":)");
    const CatalogueStream::Result result = CatalogueStream::ReadText(file, kKey, sink, 8);
    EXPECT_EQ(result.outcome, CatalogueStream::Outcome::NotJson);
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3}));
}

TEST(SharedTextArena, TextsArePackedSharedAndOutliveTheArena) {
    std::vector<SharedText> kept;
    SharedText pop, again, longText;
    // As long as kChunkBytes itself, to show that a text of that size comes back whole as well.
    const std::string huge(SharedText::kChunkBytes, 'x');
    {
        TextArena arena;
        for (int i = 0; i < 5000; ++i) kept.push_back(arena.Add("title " + std::to_string(i)));
        // Intern returns the same stored copy for equal texts.
        pop = arena.Intern("Pop");
        again = arena.Intern("Pop");
        longText = arena.Add(huge);
        EXPECT_TRUE(arena.Add("").empty());
    }
    // The arena is gone from here on, so the texts themselves must keep their chunks alive.
    EXPECT_TRUE(pop.SharesWith(again));
    EXPECT_EQ(pop, "Pop");
    EXPECT_STREQ(pop.c_str(), "Pop");
    EXPECT_EQ(longText.view(), huge);
    for (int i = 0; i < 5000; ++i) ASSERT_EQ(kept[static_cast<size_t>(i)], "title " + std::to_string(i));
    // Copies keep their chunk: dropping the rest leaves them whole.
    const SharedText copy = kept[4321];
    // Drops the other 4,999 titles and the original of the copy.
    kept.clear();
    EXPECT_EQ(copy, "title 4321");
    const SharedText own("on its own");
    EXPECT_EQ(own + "!", "on its own!");
    EXPECT_EQ("[" + own, "[on its own");
    // Equality compares characters and SharesWith compares storage: two texts built apart are
    // equal but do not share.
    EXPECT_FALSE(own.SharesWith(SharedText("on its own")));
    EXPECT_EQ(own, SharedText("on its own"));
}

}  // namespace
