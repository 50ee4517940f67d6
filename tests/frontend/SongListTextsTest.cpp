// How filter chips name their filters: the text row of a name the game knows, whatever way a
// catalogue spells it, and other genres with their words spaced.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "frontend/SongListTexts.h"

namespace {

using Tonvale::SongListTexts::FilterRow;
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

TEST_P(ChipNames, AKnownNameHasItsRowAndAnyOtherReadsWithSpaces) {
    const NameCase& c = GetParam();
    const int row = FilterRow(c.name);
    if (!c.english) {
        EXPECT_EQ(row, -1);
        EXPECT_EQ(SpacedWords(c.name), c.spaced);
        return;
    }
    static const nlohmann::json table = TextTable();
    ASSERT_TRUE(table.is_object());
    ASSERT_GE(row, 0);
    ASSERT_LT(row, static_cast<int>(table["rows"].size()));
    EXPECT_EQ(table["rows"][row]["English"], c.english) << "row " << row;
}

INSTANTIATE_TEST_SUITE_P(Names, ChipNames, ::testing::ValuesIn(kNames), [](const auto& p) {
    std::string n;
    for (const char* ch = p.param.name; *ch; ++ch)
        n += std::isalnum(static_cast<unsigned char>(*ch)) ? *ch : '_';
    return n.empty() ? std::string("empty") : n + "_" + std::to_string(p.index);
});

}  // namespace
