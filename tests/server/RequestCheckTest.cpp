/*
 * Checks the request token, the rules for names and the check of a whole request, the last two
 * through tables of cases. Request cases start from Signed, which computes a matching token for
 * whatever values it is given, and With, Without or Twice then change one parameter. A signed
 * request with a bad score is thus refused for the score and not for its token.
 */
#include "server/RequestCheck.h"

#include <cctype>
#include <ostream>

#include <gtest/gtest.h>

namespace {

using namespace Tonvale::Leaderboard::Server;

constexpr const char* kKey = "secret-key";

template <typename Case>
std::string CaseName(const testing::TestParamInfo<Case>& param) {
    std::string id;
    // gtest allows only letters, digits and underscores in these names, so "C1 control" becomes
    // "C1_control". Labels must still differ after this, as gtest rejects duplicates. The cast is
    // needed because isalnum is undefined for negative char values.
    for (const char* p = param.param.label; *p; ++p) id += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return id;
}

// The hashes are written out so that a changed field order or an added separator is noticed. The
// request cases could not show it, since they sign with RequestToken themselves.
TEST(RequestToken, MatchesFixedVectors) {
    // md5 of the four texts joined without separators.
    EXPECT_EQ(RequestToken("", "", "", ""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(RequestToken("1", "2", "3", "abc"), "a906449d5769fa7361d7ecc6aa3f6d28");  // "123abc"
    EXPECT_EQ(RequestToken("500", "dev1", "1", "tonvale-board-4c81"), "c7c5e98763da14d88c7da6a672c7caf3");
}

struct NameCase {
    const char* label;
    std::string sent;
    bool accepted;
    std::string stored;
};
// Makes gtest print the label on a failure instead of the raw bytes of the case.
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.label; }

class NameRules : public testing::TestWithParam<NameCase> {};

TEST_P(NameRules, TrimsAndRefuses) {
    const NameCase& c = GetParam();
    // Starts with a text that no case expects, so an accepted name proves that CheckName wrote its
    // result.
    std::string name = "unchanged";
    auto refusal = CheckName(c.sent, name);
    EXPECT_EQ(!refusal.has_value(), c.accepted);
    if (c.accepted)
        EXPECT_EQ(name, c.stored);
    else
        EXPECT_EQ(refusal->status, 400);
}

// Blanks are trimmed at the ends but kept inside, and the limit of 24 counts characters.
// "\xC2\x85" is valid UTF-8 for the control character U+0085, so it tests the control rule, while
// "\xFF" can occur in no UTF-8 text. The NUL case passes its length of 3, without which the string
// would end at "A" and be accepted.
INSTANTIATE_TEST_SUITE_P(
    Names, NameRules,
    testing::Values(NameCase{"plain", "Ann", true, "Ann"}, NameCase{"blanks trimmed", "  Ann Lee \t", true, "Ann Lee"},
                    NameCase{"empty", "", false, ""}, NameCase{"blanks only", " \t\r\n ", false, ""},
                    NameCase{"24 letters", std::string(24, 'x'), true, std::string(24, 'x')},
                    NameCase{"25 letters", std::string(25, 'x'), false, ""},
                    // 24 two-byte letters are 48 bytes but 24 characters.
                    NameCase{"24 accented",
                             [] {
                                 std::string s;
                                 for (int i = 0; i < 24; ++i) s += "\xC3\xA9";
                                 return s;
                             }(),
                             true,
                             [] {
                                 std::string s;
                                 for (int i = 0; i < 24; ++i) s += "\xC3\xA9";
                                 return s;
                             }()},
                    NameCase{"inner tab", "A\tB", false, ""}, NameCase{"escape", "A\x1B[31m", false, ""},
                    NameCase{"delete", "A\x7F", false, ""}, NameCase{"C1 control", "A\xC2\x85", false, ""},
                    NameCase{"invalid UTF-8", "A\xFF", false, ""}, NameCase{"NUL", std::string("A\0B", 3), false, ""}),
    CaseName<NameCase>);

// The token covers score, device, mode and key. The name and os are outside it, so With can change
// either and the token still matches.
QueryParams Signed(const std::string& score, const std::string& device = "dev", const std::string& mode = "1") {
    return {{"deviceid", device}, {"score", score}, {"modeid", mode},
            {"name", "Ann"},      {"os", "0"},      {"token", RequestToken(score, device, mode, kKey)}};
}

struct RequestCase {
    const char* label;
    QueryParams params;
    int status;  // 0: accepted
};
void PrintTo(const RequestCase& c, std::ostream* os) { *os << c.label; }

// Works on a copy, as do the two helpers below, so a case never alters another's parameters.
QueryParams Without(QueryParams params, const std::string& key) {
    params.erase(key);
    return params;
}
QueryParams With(QueryParams params, const std::string& key, const std::string& value) {
    // Erased first because emplace alone would add a second value beside the old one, which is
    // what Twice does on purpose.
    params.erase(key);
    params.emplace(key, value);
    return params;
}
QueryParams Twice(QueryParams params, const std::string& key) {
    // The key must already be present, since the result of find is used directly.
    params.emplace(key, params.find(key)->second);
    return params;
}

class RequestRulesTable : public testing::TestWithParam<RequestCase> {};

TEST_P(RequestRulesTable, AcceptsOrRefusesWithStatus) {
    const RequestCase& c = GetParam();
    Submission submission;
    auto refusal = CheckRequest(c.params, RequestRules{kKey, 1000000}, submission);
    if (c.status == 0) {
        ASSERT_FALSE(refusal.has_value()) << refusal->error;
        // Shows that an accepted request also fills in the submission.
        EXPECT_EQ(submission.device, c.params.find("deviceid")->second);
    } else {
        ASSERT_TRUE(refusal.has_value());
        EXPECT_EQ(refusal->status, c.status) << refusal->error;
        EXPECT_FALSE(refusal->error.empty());
    }
}

// A request that breaks a rule of form gets 400; 403 is for a well-formed token that does not
// match, such as one signed for score 2 and sent with score 1. Hence "xyz" and the upper-case hash
// give 400. The ceiling itself is allowed: 1000000 passes and 1000001 does not. The score of 23
// digits does not fit in 64 bits and must be refused, not wrapped into a number that would pass.
INSTANTIATE_TEST_SUITE_P(
    Requests, RequestRulesTable,
    testing::Values(
        RequestCase{"valid", Signed("250"), 0}, RequestCase{"zero score", Signed("0"), 0},
        RequestCase{"score at ceiling", Signed("1000000"), 0},
        RequestCase{"score above ceiling", Signed("1000001"), 400},
        RequestCase{"score overflowing", Signed("99999999999999999999999"), 400},
        RequestCase{"negative score", Signed("-5"), 400}, RequestCase{"fraction score", Signed("1.5"), 400},
        RequestCase{"text score", Signed("lots"), 400}, RequestCase{"plus sign score", Signed("+5"), 400},
        RequestCase{"empty score", Signed(""), 400},
        RequestCase{"missing deviceid", Without(Signed("1"), "deviceid"), 400},
        RequestCase{"missing score", Without(Signed("1"), "score"), 400},
        RequestCase{"missing modeid", Without(Signed("1"), "modeid"), 400},
        RequestCase{"missing name", Without(Signed("1"), "name"), 400},
        RequestCase{"missing os", Without(Signed("1"), "os"), 400},
        RequestCase{"missing token", Without(Signed("1"), "token"), 400},
        RequestCase{"repeated score", Twice(Signed("1"), "score"), 400},
        RequestCase{"modeid not a number", Signed("1", "dev", "x1"), 400},
        RequestCase{"os not a number", With(Signed("1"), "os", "ios"), 400},
        RequestCase{"empty deviceid", Signed("1", ""), 400},
        RequestCase{"deviceid with a blank", Signed("1", "de v"), 400},
        RequestCase{"deviceid too long", Signed("1", std::string(129, 'd')), 400},
        RequestCase{"token malformed", With(Signed("1"), "token", "xyz"), 400},
        RequestCase{"token upper case", With(Signed("1"), "token", "D41D8CD98F00B204E9800998ECF8427E"), 400},
        RequestCase{"token of another score", With(Signed("1"), "token", RequestToken("2", "dev", "1", kKey)), 403},
        RequestCase{"token with another key", With(Signed("1"), "token", RequestToken("1", "dev", "1", "guess")), 403},
        RequestCase{"empty name", With(Signed("1"), "name", "   "), 400},
        RequestCase{"long name", With(Signed("1"), "name", std::string(25, 'n')), 400},
        RequestCase{"control in name", With(Signed("1"), "name", "a\nb"), 400}),
    CaseName<RequestCase>);

}  // namespace
