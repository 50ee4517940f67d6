// Checks the authored records under assets/data and the files the build renders from them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Records and SVG sources are read from the source tree, rendered pictures and sounds from the
// build's output. Both roots come from macros, so the tests do not depend on the working
// directory.
const fs::path kData = fs::path(BB_SOURCE_DIR) / "assets" / "data";
const fs::path kSourceAssets = fs::path(BB_SOURCE_DIR) / "assets";
const fs::path kBuiltAssets = fs::path(BB_ASSETS_DIR);

// These are the column keys in localization.json and must match them letter for letter. English
// has to stay first: NoLanguageColumnIsEnglish compares every entry after index 0 with it.
constexpr std::array<const char*, 16> kLanguages = {"English",
                                                    "Vietnamese",
                                                    "Russian",
                                                    "Japanese",
                                                    "Spanish",
                                                    "German",
                                                    "French",
                                                    "Italian",
                                                    "Korean",
                                                    "Chinese_Simplified",
                                                    "Chinese_Traditional",
                                                    "Indonesian",
                                                    "Turkish",
                                                    "Portuguese",
                                                    "Persian",
                                                    "Hindi"};

// Rows that screens look up by number.
constexpr std::array<int, 27> kNamedRows = {0,  7,  11, 12, 13, 14, 29, 40, 60, 61, 75, 77, 78, 80,
                                            81, 82, 83, 84, 85, 86, 87, 88, 92, 93, 97, 98, 102};

// A file that cannot be opened gives a null value and a failed expectation. Malformed JSON gives a
// discarded value instead of an exception, because the last argument of parse turns exceptions
// off; the callers' own checks then have to notice it.
json ReadJson(const fs::path& path) {
    std::ifstream in(path);
    EXPECT_TRUE(in.good()) << "cannot open " << path;
    if (!in.good()) return json();
    return json::parse(in, nullptr, false);
}

std::vector<uint8_t> ReadBytes(const fs::path& path, size_t limit) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes(limit);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(limit));
    // Cut to what was really read, so a missing file gives an empty vector and a short one fewer
    // than limit bytes. Callers check the size before indexing.
    bytes.resize(static_cast<size_t>(in.gcount()));
    return bytes;
}

// Reads four bytes from `at`, most significant first, without a bounds check. Each byte is widened
// before the shift, since a plain byte would become a signed int and could overflow at 24 bits.
uint32_t Be32(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | uint32_t(b[at + 3]);
}

uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

// A packaged picture: its rendered PNG is in the build, of the given size, and its SVG source exists.
void ExpectPicture(const std::string& relative, uint32_t width, uint32_t height) {
    // The ASSERTs leave only this helper, so the calling test goes on to its next picture. An
    // empty path, which callers pass when a field is missing, stops here before substr could be
    // given a wrapped-around position.
    ASSERT_GE(relative.size(), 4u);
    ASSERT_EQ(relative.substr(relative.size() - 4), ".png") << relative;
    const std::string svg = relative.substr(0, relative.size() - 4) + ".svg";
    EXPECT_TRUE(fs::exists(kSourceAssets / svg)) << "no source " << svg;
    // 24 bytes are enough: the 8-byte signature, the length and type of the IHDR chunk, then the
    // width at 16 and the height at 20, both big-endian.
    const std::vector<uint8_t> png = ReadBytes(kBuiltAssets / relative, 24);
    ASSERT_EQ(png.size(), 24u) << "not built: " << relative;
    EXPECT_EQ(Be32(png, 0), 0x89504e47u) << relative;
    EXPECT_EQ(Be32(png, 16), width) << relative;
    EXPECT_EQ(Be32(png, 20), height) << relative;
}

// Seconds of a packaged 48 kHz WAV clip, or a negative number when it is not one.
double WavSeconds(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (b.size() < 12 || Le32(b, 0) != 0x46464952u || Le32(b, 8) != 0x45564157u) return -1;  // RIFF, WAVE
    uint32_t rate = 0, bytesPerFrame = 0;
    // Walks the chunks, since others may stand between "fmt " and "data". Each has an 8-byte
    // header, an id and a size, before its content.
    for (size_t at = 12; at + 8 <= b.size();) {
        const uint32_t id = Le32(b, at), size = Le32(b, at + 4);
        if (id == 0x20746d66u && at + 24 <= b.size()) {  // "fmt "
            // Relative to the chunk's header, the sample rate is at 12 and the block size, the
            // bytes of one sample across all channels, at 20.
            rate = Le32(b, at + 12);
            bytesPerFrame = uint32_t(b[at + 20]) | uint32_t(b[at + 21]) << 8;
        } else if (id == 0x61746164u) {  // "data"
            // A "data" chunk met before "fmt " also ends here, because the rate is still 0.
            if (rate != 48000 || bytesPerFrame == 0) return -1;
            // For 16-bit mono at 48 kHz a frame is 2 bytes, so 96000 bytes make one second.
            return double(size) / bytesPerFrame / rate;
        }
        // RIFF pads chunks to an even length and leaves the pad byte out of the size: a chunk of 5
        // bytes moves on by 14.
        at += 8 + size + (size & 1u);
    }
    return -1;
}

TEST(AssetData, EveryTextRowHasSixteenLanguages) {
    const json table = ReadJson(kData / "localization.json");
    ASSERT_TRUE(table.contains("rows") && table["rows"].is_array());
    const json& rows = table["rows"];
    ASSERT_GT(rows.size(), 102u);
    for (size_t n = 0; n < rows.size(); ++n) {
        // The default of -1 matches no index, so a row without an Id fails too. Other tests rely
        // on this order when they use a row number as an array index.
        EXPECT_EQ(rows[n].value("Id", -1), static_cast<int>(n)) << "row ids follow the array order";
        for (const char* language : kLanguages) {
            // Stops the test on a missing or non-string cell, since get<std::string> on the next
            // line would throw.
            ASSERT_TRUE(rows[n].contains(language) && rows[n][language].is_string()) << n << " " << language;
            EXPECT_FALSE(rows[n][language].get<std::string>().empty()) << "row " << n << " " << language;
        }
    }
    for (int n : kNamedRows) EXPECT_LT(static_cast<size_t>(n), rows.size()) << "named row " << n;
}

TEST(AssetData, TextRowsCarryTheirCallersMeaning) {
    const json rows = ReadJson(kData / "localization.json")["rows"];
    std::set<std::string> ownNames;
    for (const char* language : kLanguages) {
        ownNames.insert(rows[0][language].get<std::string>());
        // Row 29 is a format string; a translation that lost {0} would have nowhere to put the
        // value.
        EXPECT_NE(rows[29][language].get<std::string>().find("{0}"), std::string::npos) << "row 29 " << language;
    }
    // Two languages with the same name in row 0 would collapse into one entry and lower the count.
    EXPECT_EQ(ownNames.size(), kLanguages.size()) << "row 0 is each language's own name";
    struct Expect {
        int row;
        const char* english;
    };
    const Expect expects[] = {{0, "English"},
                              {7, "Settings"},
                              {60, "On"},
                              {61, "Off"},
                              {75, "Best"},
                              {85, "Downloading the song..."},
                              {86, "Download complete!"},
                              {98, "Not enough gems"}};
    for (const Expect& e : expects) EXPECT_EQ(rows[e.row]["English"], e.english) << "row " << e.row;
}

TEST(AssetData, NoLanguageColumnIsEnglish) {
    const json rows = ReadJson(kData / "localization.json")["rows"];
    for (size_t l = 1; l < kLanguages.size(); ++l) {
        int same = 0;
        for (const json& row : rows) same += row[kLanguages[l]] == row["English"] ? 1 : 0;
        // A loanword or two may read the same as in English; more means an untranslated column.
        EXPECT_LE(same, 2) << kLanguages[l];
    }
}

TEST(AssetData, SixteenGroundThemes) {
    std::set<std::string> names, firstBackgrounds;
    for (int i = 0; i < 16; ++i) {
        SCOPED_TRACE("Ground" + std::to_string(i));
        const json ground = ReadJson(kData / "ground" / ("Ground" + std::to_string(i) + ".json"));
        ASSERT_TRUE(ground.contains("phases"));
        names.insert(ground.value("name", ""));
        const json& phases = ground["phases"];
        EXPECT_GE(phases.size(), 3u);
        EXPECT_LE(phases.size(), 5u);
        ExpectPicture(ground.value("background", ""), 540, 960);
        for (const json& phase : phases) {
            const std::string color = phase.value("color", "");
            EXPECT_EQ(color.size(), 7u) << color;
            // For an empty colour, color[0] on a const string is the terminating null character,
            // so this fails without reading out of bounds.
            EXPECT_EQ(color[0], '#');
            ExpectPicture(phase.value("sprite", ""), 540, 960);
            EXPECT_GE(phase["scenery"].size(), 2u);
            for (const json& sprite : phase["scenery"]) ExpectPicture(sprite.get<std::string>(), 256, 256);
        }
        firstBackgrounds.insert(phases[0].value("sprite", ""));
    }
    // Duplicates collapse in a set, so a size of 16 means that no two grounds share a name; the
    // next line asks the same of their first phase's sprite.
    EXPECT_EQ(names.size(), 16u);
    EXPECT_EQ(firstBackgrounds.size(), 16u);
}

TEST(AssetData, BallCatalogue) {
    const json balls = ReadJson(kData / "balls.json")["balls"];
    ASSERT_GE(balls.size(), 12u);
    std::set<int> keys;
    std::set<std::string> looks;
    for (const json& ball : balls) {
        SCOPED_TRACE(ball.dump());
        keys.insert(ball.value("key", -1));
        EXPECT_FALSE(ball.value("name", "").empty());
        EXPECT_FALSE(ball.value("model", "").empty());
        const int unlock = ball.value("unlockType", -1);
        EXPECT_GE(unlock, 0);
        EXPECT_LE(unlock, 4);
        // Compares two truth values, so it fails both ways: a price of 0 with unlock type 2, and
        // unlock type 0 with a price of 50.
        EXPECT_EQ(ball.value("price", -1) == 0, unlock == 0) << "only free balls cost nothing";
        const json& look = ball["look"];
        for (const char* field : {"baseColor", "secondColor", "pattern", "emissiveColor"})
            EXPECT_TRUE(look.contains(field)) << field;
        EXPECT_TRUE(look.contains("emissiveStrength"));
        // Only pattern and base colour make up a look here. Two balls that differ just in second
        // or emissive colour count as the same and fail below.
        looks.insert(look.value("pattern", "") + look.value("baseColor", ""));
        ExpectPicture(ball.value("icon", ""), 256, 256);
    }
    EXPECT_EQ(keys.size(), balls.size()) << "keys are unique";
    EXPECT_EQ(looks.size(), balls.size()) << "every ball looks different";
    EXPECT_EQ(balls[0].value("key", -1), 0) << "the default ball comes first";
    // Each packaged ball's name has its text row (167 + key) in every language; its English is
    // the catalogue's name.
    const json rows = ReadJson(kData / "localization.json")["rows"];
    for (const json& ball : balls) {
        // Key 3 uses row 170, for example. A new ball therefore needs its text row at exactly this
        // position, and rows inserted earlier in the table would shift all the names.
        const size_t row = 167 + static_cast<size_t>(ball.value("key", 0));
        ASSERT_LT(row, rows.size()) << ball.dump();
        EXPECT_EQ(rows[row]["English"], ball["name"]) << "row " << row;
    }
}

TEST(AssetData, EveryNamedSoundIsBuilt) {
    const json sounds = ReadJson(kData / "sounds.json");
    std::set<std::string> names;
    for (const json& effect : sounds["effects"]) {
        names.insert(effect.value("name", ""));
        // A missing or unreadable clip gives -1 and so fails the lower limit; no separate check
        // for the file is needed.
        const double seconds = WavSeconds(kBuiltAssets / effect.value("clip", ""));
        EXPECT_GT(seconds, 0.02) << effect.dump();
        EXPECT_LT(seconds, 2.0) << effect.dump();
    }
    // Only these six names are required. Other effects may be added or renamed freely as far as
    // this test goes, but their clips must still pass the length limits above.
    for (const char* name : {"Button_Click", "Coin_Eat", "Gem_Eat", "StarWin1", "StarWin2", "StarWin3"})
        EXPECT_TRUE(names.count(name)) << name;
    ASSERT_FALSE(sounds["music"].empty());
    // Only the first music entry is measured, and the ASSERT before it keeps the index valid.
    const double music = WavSeconds(kBuiltAssets / sounds["music"][0].value("clip", ""));
    EXPECT_GE(music, 30.0);
    EXPECT_LE(music, 60.0);
}

}  // namespace
