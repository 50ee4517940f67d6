// The entry-by-entry catalogue reader against the tree reader: for every text both must give the
// same catalogue (or both none), however odd the text.
#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <ostream>
#include <string>

#include "music/CatalogueReader.h"
#include "music/ListSong.h"
#include "platform/storage/Json.h"

using Tonvale::BeatAudio::CatalogueReader;
using Tonvale::BeatAudio::ListSong;

namespace {

// One catalogue text and the label it goes by in test names and failure messages.
struct TextCase {
    const char* name;
    std::string text;
};
// GoogleTest finds this overload by argument lookup and uses it to print the parameter. Without it
// a failure would show the raw bytes of the struct.
void PrintTo(const TextCase& c, std::ostream* out) { *out << c.name; }

// Builds the entry from the inside out. Nested(2) starts with Id 0, wraps it in Id 2 and then in
// Id 1, so depth is the number of newInfor links below the outermost entry.
std::string Nested(int depth) {
    std::string text = R"({"Id":0})";
    for (int i = depth; i > 0; --i) text = R"({"Id":)" + std::to_string(i) + R"(,"newInfor":)" + text + "}";
    return text;
}

class CatalogueReaderTest : public ::testing::TestWithParam<TextCase> {};

// The tree reader is the reference, so the cases carry no expected values. A new case needs just a
// text, but a mistake shared by both readers would not show here.
TEST_P(CatalogueReaderTest, GivesWhatTheTreeReaderGives) {
    const TextCase& c = GetParam();
    std::optional<nlohmann::json> tree = Engine::ParseJson(c.text);
    // Two different failures end as nullopt here: text that does not parse, and text that parses
    // but is no catalogue, such as an array.
    std::optional<ListSong> expected = tree ? ListSong::FromJson(*tree) : std::nullopt;
    std::string error;
    std::optional<ListSong> read = CatalogueReader::Read(c.text, &error);
    // Must stop the test on a mismatch, since the comparison below dereferences both results.
    ASSERT_EQ(read.has_value(), expected.has_value()) << error;
    if (expected) {
        EXPECT_EQ(*read, *expected);
    }
    // Compared with tree and not with expected. For "[{"Id":1}]" the text parses, so the message
    // must be empty although no catalogue comes back, while "{} x" must give a message.
    EXPECT_EQ(error.empty(), tree.has_value()) << "a parse error, and only that, comes with a message";
}

// The number cases sit on the edges of a 32-bit integer: -2147483648 still fits, while 2147483648
// and -2147483649 are each one step outside. Nested(8) and Nested(12) lie on either side of the
// nesting cap.
INSTANTIATE_TEST_SUITE_P(
    Texts, CatalogueReaderTest,
    ::testing::Values(
        TextCase{"every field",
                 R"({"numberSong":1,"listSong":[{"Id":7,"Name":"Sóng gió","Artist":"A","Level":3,"Hard":2,)"
                 R"("IsHot":true,"IsNew":true,"IsTrend":false,"IsTop":true,"Style":"Love","Genre":"Pop,,Dance",)"
                 R"("Region":"VietNam","Year":2019,"UnlockCondition":3,"ValueUnlockCondition":500,)"
                 R"("NameSourceAudio":"N","source_Audio":"music/a.ogg","source_Beat":"b.json",)"
                 R"("newInfor":{"Id":8,"Name":"inner"}}]})"},
        TextCase{"keys in another order, unknown keys and containers skipped",
                 R"({"x":{"listSong":[{"Id":99}]},"listSong":[{"Id":1,"extra":[1,{"Id":5}],"Name":"a"}],)"
                 R"("numberSong":1,"more":[[{"Id":3}]]})"},
        TextCase{"mistyped values keep the defaults",
                 R"({"numberSong":"2","listSong":[{"Id":"1","Name":5,"IsHot":1,"Hard":2.5,"Year":{},)"
                 R"("Artist":["x"],"newInfor":3,"UnlockCondition":true}]})"},
        TextCase{"whole doubles are integers, out of range ones are not",
                 R"({"numberSong":2.0,"listSong":[{"Id":3.0,"Level":-2147483648,"Hard":2147483648,)"
                 R"("Year":-2147483649,"ValueUnlockCondition":1e300}]})"},
        TextCase{"the last of repeated keys wins, even when it cannot be read",
                 R"({"numberSong":4,"numberSong":null,"listSong":[{"Id":1}],"listSong":[{"Id":2,"Id":"x",)"
                 R"("Name":"first","Name":"second","newInfor":{"Id":4},"newInfor":null}]})"},
        TextCase{"a list that is not an array replaces an earlier one",
                 R"({"listSong":[{"Id":1}],"listSong":{"Id":2},"numberSong":1})"},
        TextCase{"entries that are not objects are skipped",
                 R"({"listSong":[1,"two",null,[{"Id":9}],{"Id":3},true,{"Id":4}]})"},
        TextCase{"nulls are absent values", R"({"numberSong":null,"listSong":[{"Id":null,"Name":null}]})"},
        TextCase{"nesting past the cap is dropped", R"({"listSong":[)" + Nested(12) + "]}"},
        TextCase{"nesting at the cap is kept", R"({"listSong":[)" + Nested(8) + "]}"},
        TextCase{"an empty object", "{}"}, TextCase{"an array", R"([{"Id":1}])"}, TextCase{"a number", "42"},
        TextCase{"a string", R"("catalogue")"}, TextCase{"not JSON", "{\"listSong\":[{\"Id\":1}"},
        TextCase{"trailing text", "{} x"}, TextCase{"empty text", ""}),
    [](const ::testing::TestParamInfo<TextCase>& param) {
        // GoogleTest accepts just letters, digits and underscores in these names and needs them to
        // be unique, so two labels must not differ in punctuation alone. "an empty object" becomes
        // "an_empty_object".
        std::string name = param.param.name;
        // The cast below matters because isalnum is undefined for a negative char, which a
        // non-ASCII byte can be.
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

// Entries read together hold one copy of each repeated text; a copied entry shares it too.
TEST(CatalogueReaderSharing, RepeatedTextsAreOneCopy) {
    const std::optional<ListSong> read = CatalogueReader::Read(
        R"({"listSong":[{"Artist":"Mưa","Genre":"Pop","Region":"VietNam","Style":"Love"},)"
        R"({"Artist":"Mưa","Genre":"Pop","Region":"Japan","Style":"Love"},{"Artist":"Khác","Genre":"Pop"}]})");
    ASSERT_TRUE(read);
    const auto& songs = read->listSong;
    ASSERT_EQ(songs.size(), 3u);
    // SharesWith asks whether two texts use the same stored copy, which is stricter than equal
    // characters, so this fails if the reader stores the artist twice.
    EXPECT_TRUE(songs[0].Artist.SharesWith(songs[1].Artist));
    EXPECT_FALSE(songs[0].Artist.SharesWith(songs[2].Artist));
    EXPECT_TRUE(songs[0].Genre.SharesWith(songs[2].Genre));
    EXPECT_TRUE(songs[0].Style.SharesWith(songs[1].Style));
    // Entries that share other fields must still keep their own region.
    EXPECT_FALSE(songs[0].Region.SharesWith(songs[1].Region));
    EXPECT_EQ(songs[1].Region, "Japan");
    // The third entry names no style, and the field must be empty and not carry over the style of
    // the entry before it.
    EXPECT_TRUE(songs[2].Style.empty());
    // Copying an entry must not duplicate its texts.
    const Tonvale::BeatAudio::Data::SongInfor copy(songs[0]);
    EXPECT_TRUE(copy.Artist.SharesWith(songs[0].Artist));
}

}  // namespace
