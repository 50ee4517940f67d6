// The signed requests: the token against fixed digests and the server's own check, every query
// value percent-encoded, and a request the real server (in this process) accepts and answers.
#include <gtest/gtest.h>

#include <vector>

#include <limits>

#include <chrono>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "common/StepUntil.h"
#include "leaderboard/PopupLeaderboard.h"
#include "leaderboard/Server_Nox.h"
#include "platform/core/GameObject.h"
#include "platform/net/Http.h"
#include "player/PlayerFixture.h"
#include "server/BoardStore.h"
#include "server/LeaderboardServer.h"
#include "server/RequestCheck.h"

namespace {

// Gives each token case its own name in the test output, so a wrong digest is traced to its inputs
// at once.
template <class Case>
std::string CaseName(const testing::TestParamInfo<Case>& param) {
    return param.param.name;
}

using Tonvale::Systems::Leaderboard::DataLeaderboard;
using Tonvale::Systems::Leaderboard::PercentEncode;
using Tonvale::Systems::Leaderboard::Server_Nox;

// The score is text because the signature covers its decimal digits, in the same form as the query
// sends them.
struct TokenCase {
    const char* name;
    std::string score, device, mode, key;
    const char* md5;
};
void PrintTo(const TokenCase& c, std::ostream* os) { *os << c.name; }

class Token : public testing::TestWithParam<TokenCase> {};

// Client and server are each held to the same written digest. Comparing them only with one another
// would still pass if both changed in the same way, and clients already in use would then be
// refused.
TEST_P(Token, IsTheMd5OfScoreDeviceModeAndKeyInLowercaseHex) {
    const TokenCase& c = GetParam();
    EXPECT_EQ(Server_Nox::GetToken(c.score, c.device, c.mode, c.key), c.md5);
    // The server signs the same way, so it accepts what the game sends.
    EXPECT_EQ(Tonvale::Leaderboard::Server::RequestToken(c.score, c.device, c.mode, c.key), c.md5);
}

// LargestScore signs the highest value an int holds. Utf8Text has letters outside ASCII in the
// device and the key, which enter the digest as their UTF-8 bytes, two for each.
INSTANTIATE_TEST_SUITE_P(
    Vectors, Token,
    testing::Values(TokenCase{"Empty", "", "", "", "", "d41d8cd98f00b204e9800998ecf8427e"},
                    TokenCase{"BuildKey", "100", "device-a", "1", "tonvale-board-4c81",
                              "1d92652ccb6a0ab638d3a101427530c3"},
                    TokenCase{"DeviceIdentifier", "0", "0123456789abcdef0123456789abcdef", "1", "tonvale-board-4c81",
                              "f06c15a75b33bfac3c731ce95aa370e3"},
                    TokenCase{"LargestScore", "2147483647", "dev", "1", "key", "dd018e543569b48a29be6a03b3511b83"},
                    TokenCase{"Utf8Text", "5", "d\u00e9v", "1", "k\u00e9y", "88adf251a4e11e4248a19029f26cee23"}),
    CaseName<TokenCase>);

TEST(PercentEncode, KeepsUnreservedCharactersAndEscapesEveryOtherByte) {
    const std::pair<std::string, std::string> cases[] = {
        {"Ann", "Ann"},           {"Az09-._~", "Az09-._~"}, {"Ann Lee", "Ann%20Lee"},
        {"a&b=c", "a%26b%3Dc"},   {"1+1%", "1%2B1%25"},     {"?#/", "%3F%23%2F"},
        {"\u00c5sa", "%C3%85sa"}, {"\u3042", "%E3%81%82"},  {"", ""},
    };
    for (const auto& [text, encoded] : cases) EXPECT_EQ(PercentEncode(text), encoded) << text;
}

class ServerNoxTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        // The address, key and last answer are static and outlive a test, and SetUrl ignores every
        // call after its first, so each test has to start from a reset.
        Server_Nox::Reset();
    }
    void TearDown() override {
        // Ends the transfers before the settings are cleared, so none is still running when the
        // static state it uses goes away.
        Engine::Http::Shutdown();
        Server_Nox::Reset();
        PlayerTest::TearDown();
    }
};

// The separator is added because the request name is appended directly: without it the address
// would read boardtopcore. The second call differs in all three values, so a partial overwrite
// would be noticed as well.
TEST_F(ServerNoxTest, SetUrlTakesTheFirstCallOnlyAndEndsTheAddressWithASeparator) {
    Server_Nox::SetUrl("http://127.0.0.1:9/board", "3", "k");
    Server_Nox::SetUrl("http://elsewhere/", "4", "other");
    EXPECT_EQ(Server_Nox::urlRequest, "http://127.0.0.1:9/board/");
    EXPECT_EQ(Server_Nox::modeID, "3");
    EXPECT_EQ(Server_Nox::_privateKey, "k");
    EXPECT_EQ(Server_Nox::_idOS, 0);
    EXPECT_EQ(Server_Nox::deviceID.size(), 32u);
}

TEST_F(ServerNoxTest, RequestAddressCarriesEveryValueEncodedInOrder) {
    Server_Nox::SetUrl("http://host/lb/", "1", "key");
    const std::string device = Server_Nox::deviceID;
    // The order of the values is part of what is checked. The token signs the plain score, device,
    // mode and key, but not the name, so the encoding of a name has no effect on the signature.
    EXPECT_EQ(Server_Nox::RequestUrl("topcore", 250, "Ann & Bo"),
              "http://host/lb/topcore?deviceid=" + device + "&score=250&modeid=1&name=Ann%20%26%20Bo&os=0&token=" +
                  Server_Nox::GetToken("250", device, "1", "key"));
}

// Requests are routines and need a live behaviour to run on; this one adds nothing of its own.
struct Runner final : Engine::Behaviour {};

// The real server in this process, on a fresh SQLite board.
class RealBoardTest : public ServerNoxTest {
protected:
    static constexpr std::int64_t kCeiling = 1000000;  // this board's highest score

    void SetUp() override {
        ServerNoxTest::SetUp();
        std::string error;
        store_ = Tonvale::Leaderboard::Server::OpenStore("sqlite:" + (folder / "board.db").string(), error);
        ASSERT_TRUE(store_) << error;
        server_ = std::make_unique<Tonvale::Leaderboard::Server::LeaderboardServer>(
            *store_, Tonvale::Leaderboard::Server::RequestRules{BB_TEST_LEADERBOARD_KEY, kCeiling}, 0);
        // Port 0 asks the system for a free one, so test runs side by side do not collide. The
        // port actually taken is known only from the return value and goes into each address
        // below.
        port_ = server_->Bind("127.0.0.1", 0);
        ASSERT_GT(port_, 0);
        ASSERT_TRUE(server_->Start());
    }
    void TearDown() override {
        Engine::Http::Shutdown();  // the client's open connections first, so the server stops at once
        // TearDown also runs when SetUp stopped early, for example because the store did not open,
        // and then there is no server to stop.
        if (server_) server_->Stop();
        ServerNoxTest::TearDown();
    }

    using Request = Engine::Routine (*)(int, std::string, Server_Nox::ResultCallback);

    // Runs one request to its answer; nullopt when the client reported nothing.
    std::optional<DataLeaderboard> Send(Request request, int score, const std::string& name) {
        Runner& runner = Engine::GameObject::Create("Runner").AddComponent<Runner>();
        bool done = false;
        std::optional<DataLeaderboard> answer;
        // A null result still sets done, so a refused request ends the wait and comes back as
        // nullopt, not as a timeout. The data is copied inside the callback, so the returned
        // answer does not depend on how long the pointer stays valid.
        runner.StartRoutine(request(score, name, [&](const DataLeaderboard* data) {
            done = true;
            if (data) answer = *data;
        }));
        EXPECT_TRUE(TestCommon::StepUntil(
            driver, [&] { return done; }, 3000, std::chrono::milliseconds(1)));
        return answer;
    }
    std::optional<DataLeaderboard> Top(int score, const std::string& name) {
        return Send(Server_Nox::GetLeaderboardTop10Score, score, name);
    }

    // Declared before server_, which is built on it. Members are destroyed in reverse order, so
    // the store is still there when the server goes.
    std::unique_ptr<Tonvale::Leaderboard::Server::BoardStore> store_;
    std::unique_ptr<Tonvale::Leaderboard::Server::LeaderboardServer> server_;
    int port_ = 0;
};

TEST_F(RealBoardTest, AcceptsTheSignedRequestAndAnswersWithThePlayersRow) {
    Server_Nox::SetUrl("http://127.0.0.1:" + std::to_string(port_), "1", BB_TEST_LEADERBOARD_KEY);
    // An unescaped & would end the value early, and the plus, percent sign and non-ASCII letter
    // would each be read as something else. The name comes back equal only if encoding and
    // decoding match.
    const std::string name = "Ann & Bo = 100% +1 \u00c5";  // every kind of byte a query can trip on
    const std::optional<DataLeaderboard> answer = Top(4200, name);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->_myUser.Rank, 1);
    EXPECT_EQ(answer->_myUser.Name, name);
    EXPECT_EQ(answer->_myUser.Score, "4200");
    EXPECT_EQ(answer->_totalUser, 1);
    ASSERT_EQ(answer->_listLeaderboard.size(), 1u);
    // The board started empty, so the one listed row has to be the player's own, equal in every
    // field.
    EXPECT_EQ(answer->_listLeaderboard[0], answer->_myUser);
    // The last answer is also kept in static state, apart from the callback, and both have to tell
    // the same.
    ASSERT_TRUE(Server_Nox::_dataResult);
    EXPECT_EQ(Server_Nox::_dataResult->_myUser, answer->_myUser);
}

TEST_F(RealBoardTest, TheRangeAndRankRequestsAreAcceptedToo) {
    Server_Nox::SetUrl("http://127.0.0.1:" + std::to_string(port_), "1", BB_TEST_LEADERBOARD_KEY);
    const std::optional<DataLeaderboard> range = Send(Server_Nox::GetLeaderboardByScore, 300, "Ann");
    ASSERT_TRUE(range);
    // The extra parentheses are needed: the macro would otherwise take the commas inside the
    // braces as separators between its arguments.
    EXPECT_EQ(range->_myUser, (Tonvale::Systems::Leaderboard::UserLeaderBoard{1, "Ann", "300"}));
    EXPECT_EQ(range->_listLeaderboard.size(), 1u);
    // The best is kept: a lower score leaves it, and the rank request lists nobody.
    const std::optional<DataLeaderboard> rank = Send(Server_Nox::GetCurrentRank, 100, "Ann");
    ASSERT_TRUE(rank);
    // The request carried 100, yet the row still shows the 300 stored by the range request before
    // it.
    EXPECT_EQ(rank->_myUser, (Tonvale::Systems::Leaderboard::UserLeaderBoard{1, "Ann", "300"}));
    EXPECT_TRUE(rank->_listLeaderboard.empty());
}

TEST_F(RealBoardTest, AnotherKeyIsRefusedAndReportsNothing) {
    Server_Nox::SetUrl("http://127.0.0.1:" + std::to_string(port_), "1", "not-the-key");
    EXPECT_FALSE(Top(10, "Ann"));
    EXPECT_FALSE(Server_Nox::_dataResult);
    // Asks the store directly, since the client cannot tell a request that was turned away from
    // one that was stored and then failed to answer.
    EXPECT_EQ(store_->Total("1"), 0);
}

TEST_F(RealBoardTest, AScoreAboveTheCeilingIsRefusedAndTheBoardStillReads) {
    Server_Nox::SetUrl("http://127.0.0.1:" + std::to_string(port_), "1", BB_TEST_LEADERBOARD_KEY);
    // Puts a score on the board first, so the refused one has a best to leave untouched.
    ASSERT_TRUE(Top(500, "Ann"));
    // One above the ceiling, 1000001, is the smallest score that is refused. The client then asks
    // again with score 0, which the board accepts; as 500 is better, the row that comes back keeps
    // it.
    const std::optional<DataLeaderboard> answer = Top(static_cast<int>(kCeiling) + 1, "Ann");
    ASSERT_TRUE(answer) << "the board reads without the refused score";
    EXPECT_EQ(answer->_myUser, (Tonvale::Systems::Leaderboard::UserLeaderBoard{1, "Ann", "500"})) << "best kept";
    EXPECT_EQ(answer->_totalUser, 1);
    EXPECT_EQ(answer->_listLeaderboard.size(), 1u);
    // The score the game can reach is below the ceiling the server takes by default.
    EXPECT_GE(Tonvale::Leaderboard::Server::RequestRules{}.maxScore, std::numeric_limits<int>::max());
}

// Whatever the player types or once stored, the name the client keeps is one the server takes
// unchanged, so a name can never lock the player out of the board.
TEST_F(RealBoardTest, EveryNameTheClientKeepsIsTakenByTheServerAsItIs) {
    Server_Nox::SetUrl("http://127.0.0.1:" + std::to_string(port_), "1", BB_TEST_LEADERBOARD_KEY);
    // The inputs mix control characters, one of them in its two-byte form C2 85, with bytes that
    // are not valid UTF-8, a three-byte character cut after two, names that are too long, wide
    // blanks and a four-byte character. Each holds some printable text, so none may come out
    // empty.
    const std::vector<std::string> typed = {"Ann\tLee",
                                            "line\nbreak",
                                            "\x7f\x1b[31mred",
                                            "bad \xff\xfe bytes",
                                            "cut \xe2\x82",
                                            std::string(40, 'x'),
                                            "\u00e5" + std::string(30, 'y'),
                                            "\u3000Aiko\u00a0",
                                            "  x  " + std::string(22, 'z') + " ",
                                            "\xc2\x85next",
                                            "\U0001F600 smile"};
    for (const std::string& text : typed) {
        const std::string kept = Tonvale::Systems::Leaderboard::BoardName(text);
        SCOPED_TRACE(kept);
        ASSERT_FALSE(kept.empty());
        std::string stored;
        // CheckName gives back a value only when it refuses. It also writes the name as the server
        // would store it, and that has to equal the kept one, or the player would see a different
        // name on the board.
        EXPECT_FALSE(Tonvale::Leaderboard::Server::CheckName(kept, stored));
        EXPECT_EQ(stored, kept);
        // Goes through the whole request as well, so the kept name also has to survive the query
        // encoding and the JSON of the answer.
        const std::optional<DataLeaderboard> answer = Top(10, kept);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->_myUser.Name, kept);
    }
}

}  // namespace
