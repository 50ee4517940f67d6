/*
 * Checks how the JSON of a beat map becomes a song: the text is read into a SongData record, and
 * the active beats of nodesEasy become nodes with new ids and times rounded to three decimals.
 * Most tests go through Load and look at the finished song; those about single keys stop at
 * SongData::FromText, where every list and flag is still present. A key that is absent or of the
 * wrong type costs only its own value, while text that is not JSON costs the whole song.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "music/Node.h"
#include "music/NodeData.h"
#include "music/SongData.h"
#include "music/engine/BeatMapReader.h"
#include "platform/core/Log.h"

using Tonvale::BeatAudio::BeatMapReader;
using Tonvale::BeatAudio::Data::NodeData;
using Tonvale::BeatAudio::Data::SongData;
using Tonvale::BeatAudio::GameInterface::Node;
using Tonvale::BeatAudio::GameInterface::Song;

namespace {

struct RoundCase {
    double in;
    double out;
};

TEST(NodeTest, RoundAppearIsThreeDecimalsTiesToEven) {
    // The scaled double decides: 0.0005, 0.0015, 0.0025, 1.0005 and 2.5005 scale to exact ties
    // (.5) and go to the even neighbour; the double nearest 2.0125 is 2.01250000000000017763..., whose
    // product 2012.5000000000002 lies above the tie and rounds up.
    const std::vector<RoundCase> cases = {
        {12.34567, 12.346},        {3.0, 3.0},      {0.0005, 0.0},   {0.0015, 0.002},
        {0.0025, 0.002},           {1.0005, 1.0},   {2.5005, 2.5},   {2.0125, 2.013},
        {-0.0015, -0.002},         {0.4994, 0.499}, {0.0045, 0.004}, {1e16, 1e16},
        {123456.7891, 123456.789},
    };
    // Compared exactly, so the result must be the very double that the decimal literal stands for.
    // 1e16 comes back unchanged, since doubles of that size have no fraction left to round.
    for (const RoundCase& c : cases) EXPECT_EQ(Node::RoundAppear(c.in), c.out) << c.in;
}

TEST(NodeTest, ConstructorRoundsTheWidenedFloat) {
    // 2.0125f is 2.01250004768... as double, so it is above the tie and rounds up.
    EXPECT_EQ(Node(0, 2.0125f, 0, 0).Appear, 2.013f);
    // The rounding is done in double and the result narrowed again, so it has to equal the float
    // nearest to 12.346.
    EXPECT_EQ(Node(0, 12.34567f, 0.25f, 7).Appear, 12.346f);
    Node node(4, 3.0f, 0.5f, 60);
    EXPECT_EQ(node, (Node{4, 3.0f, 0.5f, 60}));
    EXPECT_EQ(Node(), (Node{0, 0.0f, 0.0f, 0}));
    // The record rounds as well, so times are already at three decimals before a song is made from
    // it.
    EXPECT_EQ(NodeData(1, 12.34567f, 0, 0, false).Appear, 12.346f);
    EXPECT_TRUE(NodeData().isActive);
}

Song Load(const std::string& text) { return BeatMapReader::LoadSongFromString(text); }

TEST(BeatMapTest, ConversionRenumbersActiveBeatsInFileOrder) {
    // The beat with Id 7 is inactive and disappears, the others get 0, 1 and 2 in place of 5, 9
    // and 3, and nodesHard is not used.
    Song song = Load(R"({"Id":12,"Name":"Sóng gió","Artist":"Ai đó","Duration":61.5,"BPM":120,"BPM_offset":0.25,
        "nodesEasy":[{"Id":5,"Appear":2.5,"Duration":0.5,"Note":60},
                     {"Id":7,"Appear":1.0,"isActive":false},
                     {"Id":9,"Appear":1.2345678,"Note":62},
                     {"Id":3,"Appear":0.75}],
        "nodesHard":[{"Appear":9}]})");
    EXPECT_EQ(song.Id, 12);
    EXPECT_EQ(song.Name, "Sóng gió");
    EXPECT_EQ(song.Duration, 61.5f);
    EXPECT_EQ(song.BPM, 120.0f);
    EXPECT_EQ(song.BPM_offset, 0.25f);
    const std::vector<Node> expected = {{0, 2.5f, 0.5f, 60}, {1, 1.235f, 0.0f, 62}, {2, 0.75f, 0.0f, 0}};
    // This reader keeps the file's order. Sorting is a step of SongFromLoadedText, so a caller
    // that needs rising times cannot count on it here.
    EXPECT_EQ(song.nodes, expected);  // not sorted by Appear, ids without gaps
}

struct EmptyCase {
    const char* name;
    const char* text;
};

TEST(BeatMapTest, TextsThatGiveNoNodes) {
    // All of these are valid JSON that merely holds no usable beat, so the result is an empty song
    // without an error. Keys must match exactly, including case and the plural s.
    const std::vector<EmptyCase> cases = {
        {"only nodesHard", R"({"Id":1,"nodesHard":[{"Appear":1},{"Appear":2}]})"},
        {"empty list", R"({"Id":1,"nodesEasy":[]})"},
        {"all inactive", R"({"nodesEasy":[{"Appear":1,"isActive":false}]})"},
        {"key differs in case", R"({"NodesEasy":[{"Appear":1}]})"},
        {"plural s on nodeAuto's style", R"({"nodeEasy":[{"Appear":1}]})"},
        {"list of wrong type", R"({"nodesEasy":{"Appear":1}})"},
        {"entries that are not objects", R"({"nodesEasy":[1,"x",null,[2]]})"},
        {"not an object", R"([{"Appear":1}])"},
        {"null", "null"},
    };
    for (const EmptyCase& c : cases) {
        Engine::LogCapture log;
        EXPECT_TRUE(Load(c.text).nodes.empty()) << c.name;
        EXPECT_EQ(log.CountLevel(Engine::LogLevel::Error), 0) << c.name;
    }
}

TEST(BeatMapTest, InvalidJsonGivesEmptySongWithOneErrorLine) {
    Engine::LogCapture log;
    Song song = Load(R"({"nodesEasy":[{"Appear":1},)");
    // The first beat is complete, but nothing is kept of a text that breaks off.
    EXPECT_EQ(song, Song());
    EXPECT_EQ(log.CountLevel(Engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.ContainsSubstring("Beat map is not valid JSON"));
}

TEST(BeatMapTest, AbsentAndMistypedKeysKeepDefaults) {
    // Values are not converted between types: "120" is no number, 1 is no boolean, and "id" is not
    // "Id". 1e39 is a valid JSON number but exceeds the largest float, about 3.4e38, so it too
    // leaves the default.
    std::optional<SongData> data = SongData::FromText(R"({"id":4,"Name":7,"BPM":"120","Duration":true,"BPM_offset":1e39,
        "nodesEasy":[{"Id":2.0,"Appear":"1.5","Note":2.5,"isActive":1,"isSpace":true},
                     {"Id":4294967296,"Duration":0.125,"isBeat":"yes"}],
        "nodeAuto":[{"Appear":4}]})");
    ASSERT_TRUE(data.has_value());
    EXPECT_EQ(data->Id, 0);
    EXPECT_EQ(data->Name, "");
    EXPECT_EQ(data->BPM, 0.0f);
    EXPECT_EQ(data->Duration, 0.0f);
    EXPECT_EQ(data->BPM_offset, 0.0f);  // beyond float32
    ASSERT_EQ(data->nodesEasy.size(), 2u);
    const NodeData& first = data->nodesEasy[0];
    EXPECT_EQ(first.Id, 2);  // a float number without fraction reads as an integer
    EXPECT_EQ(first.Appear, 0.0f);
    // 2.5 has a fraction and is refused as an integer, not cut to 2.
    EXPECT_EQ(first.Note, 0);
    // The 1 is ignored and the default, true, stays, so a mistyped flag does not drop a beat.
    EXPECT_TRUE(first.isActive);
    EXPECT_TRUE(first.isSpace);
    const NodeData& second = data->nodesEasy[1];
    EXPECT_EQ(second.Id, 0);  // out of int32 range
    EXPECT_EQ(second.Duration, 0.125f);
    EXPECT_FALSE(second.isBeat);
    EXPECT_EQ(data->nodeAuto.size(), 1u);
    // Counts nodesEasy alone; the active beat in nodeAuto is not included.
    EXPECT_EQ(data->CountActiveNodes(), 2);
    EXPECT_EQ(Song(*data).nodes.size(), 2u);
}

TEST(BeatMapTest, ArtistNeverReachesTheSongAndRecordRoundTrips) {
    SongData data;
    data.Id = 3;
    data.Name = "東京";
    data.Artist = "Кто-то";
    data.BPM = 128.5f;
    // One active and one inactive beat: the record must keep both, while the song made from it has
    // only the first.
    data.nodesEasy = {NodeData(0, 0.1f, 0.2f, 1, true), NodeData(1, 0.3f, 0, 2, false)};
    data.nodesNormal = {NodeData(0, 1.0f, 0, 0, true)};
    data.nodesHard = {NodeData(0, 2.0f, 0, 0, true)};
    data.nodeAuto = {NodeData(0, 3.0f, 0, 0, true)};
    // Set by hand, as the constructor calls here do not cover it; a value other than the default
    // shows that the flag survives the round trip.
    data.nodeAuto[0].isBeat = true;
    std::optional<SongData> back = SongData::FromText(data.ToJson().dump());
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, data);
    nlohmann::ordered_json song = Song(data).ToJson();
    EXPECT_FALSE(song.contains("Artist"));
    // ordered_json keeps the order in which keys were added, so the whole text can be compared.
    // 0.1f must be written as 0.1 and not as the widened 0.10000000149.
    EXPECT_EQ(song.dump(), R"({"Id":3,"Name":"東京","Duration":0.0,"BPM":128.5,"BPM_offset":0.0,)"
                           R"("nodes":[{"Id":0,"Appear":0.1,"Duration":0.2,"Note":1}]})");
}

TEST(BeatMapReaderTest, EmptyLoadedTextLogsFileSavedIsFailed) {
    Engine::LogCapture log;
    EXPECT_EQ(BeatMapReader::SongFromLoadedText(""), Song());
    EXPECT_TRUE(log.Contains("File saved is failed"));
    // Without clearing, the line from the empty text would still be counted in the check of the
    // second read.
    log.Clear();
    EXPECT_EQ(BeatMapReader::SongFromStoredText(R"({"nodesEasy":[{"Appear":1}]})").nodes.size(), 1u);
    EXPECT_EQ(log.Count("File saved is failed"), 0);
}

}  // namespace
