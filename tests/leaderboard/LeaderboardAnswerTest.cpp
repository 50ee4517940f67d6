// Reading the server's answer, and which rows the popup lists and lights.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "leaderboard/DataLeaderboard.h"

namespace {

// Googletest puts this string after the suite and test name, so a failing case is found by its own
// name and not by an index. Names must be unique within a suite and hold only letters, digits and
// underscores, or the test program refuses to start.
template <class Case>
std::string CaseName(const testing::TestParamInfo<Case>& param) {
    return param.param.name;
}

using Tonvale::Systems::Leaderboard::DataLeaderboard;
using Tonvale::Systems::Leaderboard::ShownRow;
using Tonvale::Systems::Leaderboard::UserLeaderBoard;

// The score goes into the JSON exactly as given, so the caller picks its type: 900 becomes a
// number, while "\"0012\"" carries its own quotes and becomes text. Nothing is escaped, so a name
// with a quote or a backslash would break the body.
std::string Row(int rank, const std::string& name, const std::string& score) {
    return R"({"rank":)" + std::to_string(rank) + R"(,"score":)" + score + R"(,"detail":{"name":")" + name + R"("}})";
}

struct ParseCase {
    const char* name;
    std::string body;
    bool usable;
    UserLeaderBoard me;  // when usable
    // A usable case that leaves out the last members expects their defaults, so it also checks
    // that an answer without "total" reads as 0 and one without rows as an empty list.
    int total = 0;
    std::vector<UserLeaderBoard> list;
};
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

class AnswerParse : public testing::TestWithParam<ParseCase> {};

TEST_P(AnswerParse, ReadsTheRowsOrRefusesTheAnswer) {
    const ParseCase& c = GetParam();
    const std::optional<DataLeaderboard> data = DataLeaderboard::Parse(c.body);
    // Stops here when the verdict is wrong, because a body that was accepted against expectation
    // would only be compared with default values below. A refusal that was expected leaves at the
    // next line, before data is dereferenced.
    ASSERT_EQ(data.has_value(), c.usable);
    if (!data) return;
    EXPECT_EQ(data->_myUser, c.me);
    EXPECT_EQ(data->_totalUser, c.total);
    EXPECT_EQ(data->_listLeaderboard, c.list);
}

// The refusals each spoil one field of an otherwise readable answer, so a failure points at that
// field's check. RankBeyondInt is a valid JSON integer, but 99999999999 is above 2147483647 and
// must be refused, not wrapped into some other rank.
INSTANTIATE_TEST_SUITE_P(
    Answers, AnswerParse,
    testing::Values(
        ParseCase{"Whole",
                  R"({"user":)" + Row(2, "Bo", "900") + R"(,"total":3,"listuser":[)" + Row(1, "Ann", "1200") + "," +
                      Row(2, "Bo", "900") + "]}",
                  true,
                  {2, "Bo", "900"},
                  3,
                  {{1, "Ann", "1200"}, {2, "Bo", "900"}}},
        ParseCase{"NoListuserListsNothing",
                  R"({"user":)" + Row(7, "Cy", "50") + R"(,"total":9})",
                  true,
                  {7, "Cy", "50"},
                  9,
                  {}},
        ParseCase{"ScoreAsTextIsKeptAsSent", R"({"user":)" + Row(1, "Di", "\"0012\"") + "}", true, {1, "Di", "0012"}},
        ParseCase{"FractionScoreShownAsSent", R"({"user":)" + Row(1, "Ed", "12.5") + "}", true, {1, "Ed", "12.5"}},
        ParseCase{"NameInAnyScript", R"({"user":)" + Row(4, "ناهید", "7") + "}", true, {4, "ناهید", "7"}},
        ParseCase{"MissingFieldsKeepDefaults", R"({"user":{},"listuser":null})", true, {0, "", ""}},
        ParseCase{"NotJson", "<html>502</html>", false}, ParseCase{"Empty", "", false},
        ParseCase{"NotAnObject", "[1,2]", false}, ParseCase{"NoUser", R"({"total":1,"listuser":[]})", false},
        ParseCase{"UserNotAnObject", R"({"user":5})", false},
        ParseCase{"ListNotAnArray", R"({"user":{},"listuser":{"rank":1}})", false},
        ParseCase{"RowNotAnObject", R"({"user":{},"listuser":[3]})", false},
        ParseCase{"RankNotAnInteger", R"({"user":{"rank":"1"}})", false},
        ParseCase{"RankFraction", R"({"user":{"rank":1.5}})", false},
        ParseCase{"RankBeyondInt", R"({"user":{"rank":99999999999}})", false},
        ParseCase{"ScoreNeitherNumberNorText", R"({"user":{"score":[1]}})", false},
        ParseCase{"DetailNotAnObject", R"({"user":{"detail":"Ann"}})", false},
        ParseCase{"NameNotText", R"({"user":{"detail":{"name":7}}})", false},
        ParseCase{"TotalNotAnInteger", R"({"user":{},"total":"many"})", false}),
    CaseName<ParseCase>);

struct RowsCase {
    const char* name;
    UserLeaderBoard me;
    std::vector<UserLeaderBoard> list;
    std::vector<ShownRow> shown;
};
void PrintTo(const RowsCase& c, std::ostream* os) { *os << c.name; }

// Ranks run from 1 and scores fall by one from 999, so Top(3) is P1 with 999, P2 with 998 and P3
// with 997.
std::vector<UserLeaderBoard> Top(int rows) {
    std::vector<UserLeaderBoard> list;
    for (int r = 1; r <= rows; ++r) list.push_back({r, "P" + std::to_string(r), std::to_string(1000 - r)});
    return list;
}

std::vector<ShownRow> Plain(const std::vector<UserLeaderBoard>& list) {
    std::vector<ShownRow> rows;
    for (const UserLeaderBoard& u : list) rows.push_back({u, false});
    return rows;
}

// The index counts from 0, so rank 10 of Top(10) is lit with index 9. It is not checked, and must
// lie inside the rows.
std::vector<ShownRow> Lit(std::vector<ShownRow> rows, size_t index) {
    rows[index].highlight = true;
    return rows;
}

std::vector<ShownRow> Appended(std::vector<ShownRow> rows, const UserLeaderBoard& me) {
    rows.push_back({me, true});
    return rows;
}

class ShownRows : public testing::TestWithParam<RowsCase> {};

// The fields are filled directly, without Parse, so a failure here lies in the choice of rows and
// not in reading JSON.
TEST_P(ShownRows, LightThePlayersRowInsideTheTopTenOrAppendIt) {
    const RowsCase& c = GetParam();
    DataLeaderboard data;
    data._myUser = c.me;
    data._listLeaderboard = c.list;
    EXPECT_EQ(data.ShownRows(), c.shown);
}

// Equals the last row of Top(10) in rank, name and score. Change the pattern in Top and this must
// follow, or the case no longer has the player inside the list.
const UserLeaderBoard kTenth{10, "P10", "990"};
const UserLeaderBoard kEleventh{11, "Me", "5"};
// Has the same rank and score as row B in the shared-rank case and differs by name alone, so a
// match on rank or score would light index 1 where index 2 is expected.
const UserLeaderBoard kTiedSecond{2, "Me", "998"};

INSTANTIATE_TEST_SUITE_P(
    Rows, ShownRows,
    testing::Values(
        RowsCase{"RankTenInsideNoExtraRow", kTenth, Top(10), Lit(Plain(Top(10)), 9)},
        RowsCase{"RankElevenExtraRow", kEleventh, Top(10), Appended(Plain(Top(10)), kEleventh)},
        RowsCase{"NoListOnlyThePlayer", {3, "Me", "7"}, {}, {{{3, "Me", "7"}, true}}},
        RowsCase{"TopTenRankMissingFromListAppended", {4, "Me", "7"}, Top(3), Appended(Plain(Top(3)), {4, "Me", "7"})},
        // Two rows share rank 2: the player's own is lit, only it.
        RowsCase{"SharedRankLightsTheOwnRow",
                 kTiedSecond,
                 {{1, "A", "999"}, {2, "B", "998"}, kTiedSecond, {4, "C", "1"}},
                 Lit(Plain({{1, "A", "999"}, {2, "B", "998"}, kTiedSecond, {4, "C", "1"}}), 2)},
        // Rank 2 is shared, but the list ends before the player's own row: another player's row
        // stays unlit and the player's is added.
        RowsCase{"SharedRankWithoutTheOwnRowAddsIt",
                 {2, "Me", "998"},
                 {{1, "A", "999"}, {2, "B", "998"}, {2, "C", "998"}},
                 Appended(Plain({{1, "A", "999"}, {2, "B", "998"}, {2, "C", "998"}}), {2, "Me", "998"})},
        // Every new player at score 0 shares the last rank, within the top ten on a small board.
        RowsCase{"NewPlayersAtZeroPastTheTopTenAddsTheOwnRow",
                 {3, "Me", "0"},
                 {{1, "A", "50"}, {2, "B", "10"}, {3, "P1", "0"}, {3, "P2", "0"}},
                 Appended(Plain({{1, "A", "50"}, {2, "B", "10"}, {3, "P1", "0"}, {3, "P2", "0"}}), {3, "Me", "0"})},
        RowsCase{"RankZeroIsNoPlace", {0, "Me", "0"}, Top(2), Appended(Plain(Top(2)), {0, "Me", "0"})}),
    CaseName<RowsCase>);

}  // namespace
