/*
 * Checks JSON reading and writing through two small records, a song that holds a list of nodes.
 * ReadSong parses text, lets the record pull its fields through a JsonReader and returns the song
 * with the reader's error list, so a test can compare both. Reading goes on after a bad field:
 * that field keeps its default and adds an error naming its place. The writer test sends a song
 * out as text and back through the same path.
 */
#include "platform/storage/Json.h"

#include <gtest/gtest.h>

using Engine::JsonReader;
using Engine::JsonWriter;
using Engine::ParseJson;

namespace {

// Read and Write name the same keys; a key changed in one alone would no longer survive a round
// trip.
struct NodeRecord {
    float Appear = -1.0f;
    int Line = 2;
    // Field returns the reader, which allows the chain; the defaults above stay in place for keys
    // that are absent or refused.
    void Read(JsonReader& r) { r.Field("Appear", Appear).Field("Line", Line); }
    void Write(JsonWriter& w) const { w.Field("Appear", Appear).Field("Line", Line); }
};

struct SongRecord {
    int Id = -1;
    std::string Name = "none";
    bool favorite = false;
    double bpm = 120.0;
    std::vector<NodeRecord> nodesEasy;
    std::vector<std::string> tags;
    void Read(JsonReader& r) {
        r.Field("Id", Id).Field("Name", Name).Field("favorite", favorite).Field("bpm", bpm);
        // Each element of nodesEasy is filled through NodeRecord's own Read, which is how errors
        // get a path such as nodesEasy[1].Appear.
        r.Field("nodesEasy", nodesEasy).Field("tags", tags);
    }
    void Write(JsonWriter& w) const {
        w.Field("Id", Id).Field("Name", Name).Field("favorite", favorite).Field("bpm", bpm);
        w.Field("nodesEasy", nodesEasy).Field("tags", tags);
    }
};

// Text must parse; wrong kinds inside it are fine. The errors argument is replaced and not
// appended to, so one vector can serve several calls.
SongRecord ReadSong(const std::string& text, std::vector<std::string>& errors) {
    const auto j = ParseJson(text);
    EXPECT_TRUE(j.has_value()) << text;
    SongRecord song;
    JsonReader r(*j);
    song.Read(r);
    errors = r.Errors();
    return song;
}

}  // namespace

TEST(JsonReader, MapsKeysExactly) {
    struct Case {
        const char* text;
        int id;
        std::string name;
        double bpm;
        std::vector<std::string> errors;
    };
    // A number with a zero fraction, 3.0, is taken as an integer, while 7.5 is refused and not
    // rounded. 4294967296 is 2 to the 32nd, which would become 0 if it were cut to 32 bits.
    const std::vector<Case> cases = {
        {R"({"Id":7,"Name":"Sóng gió","bpm":98.5})", 7, "Sóng gió", 98.5, {}},
        {R"({})", -1, "none", 120.0, {}},                                           // absent: defaults
        {R"({"id":7,"name":"x","Bpm":1})", -1, "none", 120.0, {}},                  // case counts
        {R"({"Id":7,"extra":{"deep":[1,2]},"Other":null})", 7, "none", 120.0, {}},  // unknown ignored
        {R"({"Id":null,"Name":null})", -1, "none", 120.0, {}},                      // null as absent
        {R"({"Id":"7","Name":5})",
         -1,
         "none",
         120.0,
         {"Id: expected an integer, got string", "Name: expected a string, got number"}},
        {R"({"Id":7.5,"bpm":"fast"})",
         -1,
         "none",
         120.0,
         {"Id: expected an integer, got number", "bpm: expected a number, got string"}},
        {R"({"Id":3.0})", 3, "none", 120.0, {}},
        {R"({"Id":4294967296})", -1, "none", 120.0, {"Id: expected an integer in range, got number"}},
        {R"({"Id":-3})", -3, "none", 120.0, {}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> errors;
        const SongRecord song = ReadSong(c.text, errors);
        EXPECT_EQ(song.Id, c.id) << c.text;
        EXPECT_EQ(song.Name, c.name) << c.text;
        EXPECT_EQ(song.bpm, c.bpm) << c.text;
        EXPECT_EQ(errors, c.errors) << c.text;
    }
}

TEST(JsonReader, NestedRecordsAndArraysReportTheirPlace) {
    std::vector<std::string> errors;
    const SongRecord song = ReadSong(
        R"({"nodesEasy":[{"Appear":0.5},{"Appear":"late","Line":1},null,7],"tags":["a",3],"favorite":1})", errors);
    // Bad elements still take a slot, so later indexes do not shift. The null becomes a default
    // node with no error, the 7 a default node with one.
    ASSERT_EQ(song.nodesEasy.size(), 4u);
    EXPECT_FLOAT_EQ(song.nodesEasy[0].Appear, 0.5f);
    EXPECT_EQ(song.nodesEasy[0].Line, 2);
    EXPECT_FLOAT_EQ(song.nodesEasy[1].Appear, -1.0f);
    EXPECT_EQ(song.nodesEasy[1].Line, 1);
    // The refused tag stays as an empty string in its place.
    EXPECT_EQ(song.tags, (std::vector<std::string>{"a", ""}));
    EXPECT_FALSE(song.favorite);
    // Errors come in the order the fields are read, not the order of the text: favorite is last in
    // the JSON but first here.
    EXPECT_EQ(errors,
              (std::vector<std::string>{
                  "favorite: expected a boolean, got number", "nodesEasy[1].Appear: expected a number, got string",
                  "nodesEasy[3]: expected an object, got number", "tags[1]: expected a string, got number"}));

    ReadSong(R"({"nodesEasy":{"Appear":1}})", errors);
    EXPECT_EQ(errors, std::vector<std::string>{"nodesEasy: expected an array, got object"});
}

// Each text is valid JSON, so parsing succeeds and the reader has to object. Null counts as absent
// for a field, but as the root it is an error.
TEST(JsonReader, NonObjectRootIsAnErrorNotACrash) {
    for (const char* text : {"[1,2]", "3", "\"text\"", "null"}) {
        const auto j = ParseJson(text);
        ASSERT_TRUE(j.has_value());
        SongRecord song;
        JsonReader r(*j);
        song.Read(r);
        EXPECT_FALSE(r.Ok()) << text;
        EXPECT_EQ(song.Id, -1);
    }
}

TEST(ParseJson, MalformedTextIsReported) {
    // Covers empty and cut-off text, a missing value, a trailing comma, text after the object and
    // a byte that is not valid UTF-8.
    for (const char* text : {"", "{", "{\"Id\":}", "{\"Id\":1,}", "nul", "{\"a\":1} trailing", "\xff"}) {
        std::string error;
        EXPECT_FALSE(ParseJson(text, &error).has_value()) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST(JsonWriter, WritesRecordsThatReadBack) {
    SongRecord song;
    song.Id = 12;
    song.Name = "Mưa";
    song.favorite = true;
    song.nodesEasy = {{0.25f, 0}, {1.5f, 3}};
    song.tags = {"pop"};
    JsonWriter w;
    song.Write(w);
    const std::string text = w.Dump();
    // Keys come out sorted by byte value, capitals first, and not in the order Write names them:
    // bpm precedes favorite. 120.0 keeps its fraction, and the accented letter is written as it
    // is, not escaped.
    EXPECT_EQ(text, R"({"Id":12,"Name":"Mưa","bpm":120.0,"favorite":true,"nodesEasy":[{"Appear":0.25,"Line":0},)"
                    R"({"Appear":1.5,"Line":3}],"tags":["pop"]})");
    std::vector<std::string> errors;
    // Reads the exact text just compared, so this shows that the reader accepts what the writer
    // makes.
    const SongRecord back = ReadSong(text, errors);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(back.Id, 12);
    EXPECT_EQ(back.Name, "Mưa");
    ASSERT_EQ(back.nodesEasy.size(), 2u);
    EXPECT_EQ(back.nodesEasy[1].Line, 3);
}
