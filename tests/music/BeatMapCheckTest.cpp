// What the readers and the creators' tools refuse in a beat map, and the one sort of a map whose
// beats are out of order.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "music/BeatMapCheck.h"
#include "music/engine/BeatMapReader.h"
#include "platform/core/Log.h"

namespace {

using Tonvale::BeatAudio::BeatMapCheck;
using Tonvale::BeatAudio::BeatMapReader;
using Tonvale::BeatAudio::GameInterface::Node;

// Wraps the entries in a minimal song that uses only nodesEasy. An empty string gives an empty
// list, which is still valid JSON.
std::string Map(const std::string& nodes) { return R"({"Id":1,"nodesEasy":[)" + nodes + "]}"; }

// Beat i falls at i seconds. Past the 50000 limit such a map also breaks the 3600 s range, so the
// reason expected for it shows that the count is judged before the times.
std::string ManyNodes(size_t count) {
    std::string nodes;
    for (size_t i = 0; i < count; ++i) nodes += (i ? "," : "") + std::string(R"({"Appear":)") + std::to_string(i) + "}";
    return Map(nodes);
}

struct TextCase {
    const char* name;
    std::string text;
    std::string strict;     // part of TextProblem's reason; "" : no fault
    std::string unordered;  // the same with allowUnordered
    bool played;            // SongFromLoadedText gives beats
};

void PrintTo(const TextCase& c, std::ostream* out) { *out << c.name; }

class BeatMapTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(BeatMapTextTest, ToolsReadersAndDownloadsAgreeOnTheFault) {
    const TextCase& c = GetParam();
    const auto expect = [](const std::string& problem, const std::string& wanted) {
        // An empty text is found in any string, so "no fault" needs an exact comparison of its
        // own.
        if (wanted.empty()) {
            EXPECT_EQ(problem, "");
        } else {
            EXPECT_NE(problem.find(wanted), std::string::npos) << '"' << problem << '"';
        }
    };
    expect(BeatMapCheck::TextProblem(c.text), c.strict);
    // The second argument lets beats out of order pass, and nothing else: the other faults must
    // still be reported.
    expect(BeatMapCheck::TextProblem(c.text, true), c.unordered);
    Engine::LogCapture log;
    // Being refused and being played are separate questions. A map with one beat or with unsorted
    // beats has a fault for the strict check, yet the reader still gives a song with nodes.
    EXPECT_EQ(!BeatMapReader::SongFromLoadedText(c.text).nodes.empty(), c.played);
}

// Two beats at the same time count as in order. The oversized text is padded with spaces, which
// JSON ignores, so its size is the only thing wrong with it.
INSTANTIATE_TEST_SUITE_P(
    Texts, BeatMapTextTest,
    ::testing::Values(
        TextCase{"playable", Map(R"({"Appear":0.5},{"Appear":1.0},{"Appear":1.0})"), "", "", true},
        TextCase{"out of order", Map(R"({"Appear":0.5},{"Appear":2.0},{"Appear":1.0})"),
                 "beats out of order: beat 2 at 1 s comes after beat 1 at 2 s", "", true},
        TextCase{"reversed", Map(R"({"Appear":3},{"Appear":2},{"Appear":1})"), "beats out of order", "", true},
        TextCase{"inactive beats do not count for the order",
                 Map(R"({"Appear":1},{"Appear":0.2,"isActive":false},{"Appear":2})"), "", "", true},
        TextCase{"negative time", Map(R"({"Appear":-1},{"Appear":1})"), "outside 0 to 3600 s", "outside 0 to 3600 s",
                 false},
        TextCase{"absurd time", Map(R"({"Appear":1},{"Appear":98765432})"), "beat 1 of nodesEasy falls at",
                 "outside 0 to 3600 s", false},
        TextCase{"one beat", Map(R"({"Appear":1})"), "has 1 active beats", "has 1 active beats", true},
        TextCase{"no beats", Map(""), "has 0 active beats", "has 0 active beats", false},
        TextCase{"a JSON array", "[1,2,3]", "is a JSON array, not an object", "not an object", false},
        TextCase{"a JSON object without beats", R"({"foo":1})", "has 0 active beats", "has 0 active beats", false},
        TextCase{"not JSON", "<html>", "not valid JSON", "not valid JSON", false},
        TextCase{"empty", "", "is empty", "is empty", false},
        TextCase{"over the beat count", ManyNodes(BeatMapCheck::kMaxNodes + 1), "more than the 50000",
                 "more than the 50000", false},
        TextCase{"over the size", Map(R"({"Appear":1},{"Appear":2})") + std::string(BeatMapCheck::kMaxTextBytes, ' '),
                 "bytes, more than the", "bytes, more than the", false}),
    [](const ::testing::TestParamInfo<TextCase>& param) {
        std::string name = param.param.name;
        // Test names may hold only letters, digits and underscores, so "out of order" becomes
        // "out_of_order". The cast is needed because isalnum is undefined for negative char
        // values.
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST(BeatMapReaderSortTest, BeatsOutOfOrderAreSortedOnceAndRenumbered) {
    Engine::LogCapture log;
    const auto song = BeatMapReader::SongFromLoadedText(
        Map(R"({"Appear":2.0,"Note":1},{"Appear":0.5,"Note":2},{"Appear":2.0,"Note":3},{"Appear":1.0,"Note":4})"));
    // The notes show where each beat came from: 2 and 4 move ahead, then 1 and 3, both at 2.0 s,
    // follow in their old order. The ids are given anew after the sort, from 0 without gaps.
    const std::vector<Node> expected = {{0, 0.5f, 0, 2}, {1, 1.0f, 0, 4}, {2, 2.0f, 0, 1}, {3, 2.0f, 0, 3}};
    EXPECT_EQ(song.nodes, expected);  // equal times keep their file order
    // One line for the whole map, not one for each beat that moved.
    EXPECT_EQ(log.Count("Beat map beats out of order: sorted by time"), 1);
}

}  // namespace
