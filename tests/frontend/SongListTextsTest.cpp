// How filter chips name their filters: the text row of a name the game knows, whatever way a
// catalogue spells it, and other genres with their words spaced.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "frontend/music/SongListTexts.h"

namespace {

using Tonvale::SongListTexts::Known;
using Tonvale::SongListTexts::SpacedWords;

struct NameCase {
    const char* name;
    const char* english;  // the English cell of its row; nullptr: not known
    const char* spaced;   // how an unknown name reads
};
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }

const NameCase kNames[] = {
    {"All", "All", nullptr},
    {"Favorite", "Favorite", nullptr},
    {"EasyListening", "Easy Listening", nullptr},
    {"easy listening", "Easy Listening", nullptr},
    {"Hip-Hop", "Hip-Hop", nullptr},
    {"HipHop", "Hip-Hop", nullptr},
    {"RockMusic", "Rock", nullptr},
    {"RnB", "R&B", nullptr},
    {"EDM", "EDM", nullptr},
    {"Electronic", "Electronic", nullptr},
    {"DrumAndBass", nullptr, "Drum And Bass"},
    {"Drum_and_Bass", nullptr, "Drum and Bass"},
    {"KPop", nullptr, "KPop"},
    {"Nhạc Trẻ", nullptr, "Nhạc Trẻ"},
    {"演歌", nullptr, "演歌"},
    {"", nullptr, ""},
};

nlohmann::json TextTable() {
    std::ifstream in(BB_ASSETS_DIR "/data/localization.json", std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return nlohmann::json::parse(s.str(), nullptr, false);
}

class ChipNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(ChipNames, AKnownNameHasItsTextAndAnyOtherReadsWithSpaces) {
    const NameCase& c = GetParam();
    const auto known = Known(c.name);
    if (!c.english) {
        EXPECT_EQ(known.row, -1);
        EXPECT_EQ(known.genre, -1);
        EXPECT_EQ(SpacedWords(c.name), c.spaced);
        return;
    }
    static const nlohmann::json table = TextTable();
    ASSERT_TRUE(table.is_object());
    // A fixed filter is a text row; a genre an entry of the genre list.
    const nlohmann::json& list = known.row >= 0 ? table["rows"] : table["genres"];
    const int at = known.row >= 0 ? known.row : known.genre;
    ASSERT_GE(at, 0);
    ASSERT_LT(at, static_cast<int>(list.size()));
    EXPECT_EQ(list[at]["English"], c.english) << at;
}

TEST(ChipNames, EveryGenreNameIsWrittenInEveryLanguage) {
    const nlohmann::json table = TextTable();
    ASSERT_TRUE(table.is_object());
    ASSERT_FALSE(table["genres"].empty());
    for (const auto& genre : table["genres"])
        for (const auto& [column, text] : table["rows"][0].items()) {
            if (column == "Id") continue;
            EXPECT_FALSE(genre.value(column, std::string()).empty()) << genre["English"] << " " << column;
        }
}

INSTANTIATE_TEST_SUITE_P(Names, ChipNames, ::testing::ValuesIn(kNames), [](const auto& p) {
    std::string n;
    for (const char* ch = p.param.name; *ch; ++ch) n += std::isalnum(static_cast<unsigned char>(*ch)) ? *ch : '_';
    return n.empty() ? std::string("empty") : n + "_" + std::to_string(p.index);
});

}  // namespace
