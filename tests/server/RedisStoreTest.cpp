// What only the Redis backend has: a Redis that is down or answers an error, reconnection, its
// key layout, and exact ties at the top of the score range.
#include <chrono>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <regex>
#include <set>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "content/TempFolder.h"
#include "platform/core/Log.h"
#include "server/BoardStore.h"
#include "server/LeaderboardClient.h"
#include "server/LeaderboardServer.h"
#include "server/RedisProcess.h"
#include "server/RedisStore.h"

namespace {

using namespace Tonvale::Leaderboard::Server;
using LeaderboardClient::Get;
using LeaderboardClient::Query;

// Each test gets its own Redis, with a store and a server on top. The order of the members
// matters: they are destroyed in reverse, so the server goes before the store it was built on, the
// store before Redis, and the folder last.
class RedisBoard : public testing::Test {
protected:
    void SetUp() override {
        redis_ = std::make_unique<RedisProcess>(folder_.Path() / "redis");
        ASSERT_NE(redis_->Port(), 0) << "redis-server did not start";
        Open();
    }

    // Builds the store and the server on the current Redis address. It works with Redis down as
    // well, which one test relies on. A failed ASSERT leaves only this helper, not the test that
    // called it.
    void Open() {
        std::string error;
        store_ = OpenStore(redis_->Address(), error);
        ASSERT_TRUE(store_) << error;
        server_ = std::make_unique<LeaderboardServer>(*store_, RequestRules{BB_TEST_LEADERBOARD_KEY, 1000000}, 0);
        port_ = server_->Bind("127.0.0.1", 0);
        ASSERT_NE(port_, 0);
        ASSERT_TRUE(server_->Start());
    }

    // Leaves the token empty, so Get signs the request with the default key, the same one Open
    // gives the server. The name is "Ann" for all devices.
    LeaderboardClient::Answer Submit(const std::string& device, int score, const std::string& mode = "1") {
        Query query;
        query.device = device;
        query.score = std::to_string(score);
        query.mode = mode;
        return Get(port_, "topcore", query);
    }

    // A store failure has to reach the client as a 503 with an error text and without a user part,
    // so that no rank is shown for a score that was not stored.
    void ExpectUnavailable(const LeaderboardClient::Answer& answer) {
        EXPECT_EQ(answer.status, 503);
        ASSERT_TRUE(answer.body.is_object());
        EXPECT_TRUE(answer.body["error"].is_string());
        EXPECT_FALSE(answer.body.contains("user"));
    }

    TempFolder folder_;
    std::unique_ptr<RedisProcess> redis_;
    std::unique_ptr<BoardStore> store_;
    std::unique_ptr<LeaderboardServer> server_;
    int port_ = 0;
};

// Runs two rounds to show that recovery works more than once. The replacement Redis starts empty,
// so "c" is first of one, although "a" was stored before the first stop.
TEST_F(RedisBoard, ADownRedisFailsEachRequestWithAnErrorAndIsReconnectedWhenBack) {
    const int redisPort = redis_->Port();
    ASSERT_EQ(Submit("a", 10).status, 200);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // Stopped by hand because make_unique starts the replacement before the assignment
        // destroys the old process, which would still be holding the port.
        redis_->Stop();
        {
            Engine::LogCapture log;
            ExpectUnavailable(Submit("b", 20));
            EXPECT_TRUE(log.Contains("Leaderboard store failed on /topcore"));
            EXPECT_TRUE(log.ContainsSubstring("Leaderboard store unreachable"));
            // Total reports a failure as -1, which no real count can be.
            EXPECT_EQ(store_->Total("1"), -1);
        }
        // The same port, a new and empty Redis: the pooled connections to the old one are dead.
        redis_ = std::make_unique<RedisProcess>(folder_.Path() / "redis", redisPort);
        ASSERT_NE(redis_->Port(), 0);
        // The very first request after the restart must succeed. A store that gave up on meeting a
        // dead connection would answer 503 here.
        auto back = Submit("c", 30);
        ASSERT_EQ(back.status, 200);
        EXPECT_EQ(back.body["total"], 1);
        EXPECT_EQ(back.body["user"]["rank"], 1);
    }
}

TEST_F(RedisBoard, AStoreOpenedBeforeRedisIsUpServesOnceItIs) {
    // Read while Redis is up, since Port() gives 0 once it is stopped. Address() still names the
    // port then, so Open can use it.
    const int redisPort = redis_->Port();
    redis_->Stop();
    // The old server must go before Open replaces the store it was built on.
    server_.reset();
    Open();
    ExpectUnavailable(Submit("a", 10));
    redis_ = std::make_unique<RedisProcess>(folder_.Path() / "redis", redisPort);
    ASSERT_NE(redis_->Port(), 0);
    EXPECT_EQ(Submit("a", 10).status, 200);
}

// A key of the board holding another type makes Redis answer an error.
class RedisWrongType : public RedisBoard, public testing::WithParamInterface<const char*> {};

// Replaces one key of the board with a plain string, then submits from a device already on the
// board and from a new one. Both must fail whichever key is broken, and neither may leave part of
// its submission behind.
TEST_P(RedisWrongType, AnErrorAnswerFailsTheRequestAndStoresNothing) {
    ASSERT_EQ(Submit("known", 50).status, 200);
    const std::string key = std::string("{board:1}:") + GetParam();
    // DEL answers "1" only when the key existed, so this also proves that the first submission
    // created a key of this name.
    ASSERT_EQ(redis_->Command({"DEL", key}), "1");
    ASSERT_EQ(redis_->Command({"SET", key, "not a board"}), "OK");
    for (const char* device : {"known", "new"}) {
        SCOPED_TRACE(device);
        Engine::LogCapture log;
        ExpectUnavailable(Submit(device, 900));
        EXPECT_TRUE(log.ContainsSubstring("Leaderboard store refused a command"));
    }
    // With the key mended, a lower score shows the 900 never went in.
    ASSERT_EQ(redis_->Command({"DEL", key}), "1");
    auto after = Submit("new", 5);
    ASSERT_EQ(after.status, 200);
    EXPECT_EQ(after.body["user"]["score"], 5);
}

INSTANTIATE_TEST_SUITE_P(Keys, RedisWrongType, testing::Values("order", "players", "names", "seq", "raised"),
                         [](const testing::TestParamInfo<const char*>& key) { return std::string(key.param); });

// Redis Cluster hashes just the text between the braces, so keys that share {board:7} fall into
// one slot and can be used together in one command or script. A key without the tag could land on
// another node.
TEST_F(RedisBoard, EveryKeyOfABoardCarriesTheBoardsHashTag) {
    ASSERT_EQ(Submit("a", 10, "1").status, 200);
    ASSERT_EQ(Submit("a", 10, "7").status, 200);
    ASSERT_TRUE(store_->Seed("7", 3));
    std::set<std::string> tags;
    std::istringstream keys(redis_->Command({"KEYS", "*"}));
    // The group catches the board's number: "{board:7}:order" gives "7".
    const std::regex tagged(R"(\{board:([0-9]+)\}:[a-z]+)");
    int count = 0;
    // Command returns the array one key a line, so getline takes it apart again.
    for (std::string key; std::getline(keys, key); ++count) {
        std::smatch match;
        ASSERT_TRUE(std::regex_match(key, match, tagged)) << key;
        tags.insert(match[1]);
    }
    // More than two keys for two boards means that at least one board has several, without which a
    // shared tag would prove little. An empty answer to KEYS fails here too.
    EXPECT_GT(count, 2);
    EXPECT_EQ(tags, (std::set<std::string>{"1", "7"}));
}

// Goes to the store directly, as the server of this fixture is set to a ceiling of 1000000. The
// two scores differ by one point and arrive interleaved, so the right order needs exact
// comparison, and arrival order among equals.
TEST_F(RedisBoard, TiesAreExactAtTheTopOfTheScoreRange) {
    constexpr std::int64_t kTop = RedisStore::kMaxExactScore;
    struct Step {
        const char* device;
        std::int64_t score;
    };
    for (Step step : {Step{"a", kTop - 1}, Step{"b", kTop}, Step{"c", kTop - 1}, Step{"d", kTop}}) {
        BoardView ignored;
        ASSERT_TRUE(store_->SubmitAndRead({"1", step.device, step.device, step.score}, View::User, ignored));
    }
    BoardView view;
    // Zero is below what "c" already has, so this reads the board and leaves its score as it was.
    ASSERT_TRUE(store_->SubmitAndRead({"1", "c", "c", 0}, View::Top, view));
    EXPECT_EQ(view.user.rank, 3);
    // Equal scores share a rank and the next rank counts the players ahead: two at the top, so the
    // following pair is third.
    const std::vector<BoardRow> expected = {{1, "b", kTop}, {1, "d", kTop}, {3, "a", kTop - 1}, {3, "c", kTop - 1}};
    ASSERT_EQ(view.list.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(view.list[i].name, expected[i].name) << i;
        EXPECT_EQ(view.list[i].rank, expected[i].rank) << i;
        EXPECT_EQ(view.list[i].score, expected[i].score) << i;
    }
    BoardView beyond;
    // One point past the range is refused, and the total of 4 shows that "e" was not added.
    EXPECT_FALSE(store_->SubmitAndRead({"1", "e", "e", kTop + 1}, View::User, beyond));
    EXPECT_EQ(store_->Total("1"), 4);
}

// Three nodes of a Redis Cluster, the store given only the first: each board's hash tag puts it
// on the node that owns its slot, and the store follows the cluster there.
TEST(RedisCluster, BoardsSpreadOverTheNodesAndEachIsReachedFromAnyOne) {
    constexpr int kNodes = 3;
    constexpr int kBoards = 12;
    constexpr int kJoinWaitMs = 20000;
    TempFolder folder;
    std::vector<std::unique_ptr<RedisProcess>> nodes;
    std::string create = "redis-cli --cluster create";
    for (int i = 0; i < kNodes; ++i) {
        const auto dir = folder.Path() / ("node" + std::to_string(i));
        // Each node gets a configuration file in its own folder, because a cluster node writes its
        // state there and cannot share the file.
        nodes.push_back(
            std::make_unique<RedisProcess>(dir, 0,
                                           std::vector<std::string>{"--cluster-enabled", "yes", "--cluster-config-file",
                                                                    (dir / "nodes.conf").string()}));
        ASSERT_NE(nodes.back()->Port(), 0) << "redis-server did not start as a cluster node";
        create += " 127.0.0.1:" + std::to_string(nodes.back()->Port());
    }
    // Without replicas all three nodes are masters, the fewest redis-cli will make a cluster of.
    create += " --cluster-replicas 0 --cluster-yes > " + (folder.Path() / "create.log").string() + " 2>&1";
    ASSERT_EQ(std::system(create.c_str()), 0) << "redis-cli could not make the cluster";
    // The nodes learn of each other by gossip, so one may still refuse commands after redis-cli
    // has returned. Waits until all three report the cluster as ok.
    for (int waited = 0; waited < kJoinWaitMs; waited += 20) {
        int ready = 0;
        for (const auto& node : nodes)
            ready += node->Command({"CLUSTER", "INFO"}).find("cluster_state:ok") != std::string::npos;
        if (ready == kNodes) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }

    std::string error;
    auto store = OpenStore(nodes[0]->Address(), error);
    ASSERT_TRUE(store) << error;
    // Each round brings a new device with a higher score, 100 and then 101, so it ranks first and
    // the board's total goes from 1 to 2.
    for (int round = 0; round < 2; ++round) {
        for (int board = 1; board <= kBoards; ++board) {
            SCOPED_TRACE(board);
            const std::string mode = std::to_string(board);
            BoardView view;
            ASSERT_TRUE(store->SubmitAndRead({mode, "d" + std::to_string(round), "D", 100 + round}, View::Top, view));
            EXPECT_EQ(view.user.rank, 1);
            EXPECT_EQ(view.total, round + 1);
            ASSERT_EQ(view.list.size(), static_cast<size_t>(round + 1));
        }
    }
    // A session sends a round's submissions to each node together: the first time most boards
    // answer with a redirection and are sent again alone, then each goes straight to its node.
    auto session = store->NewSession();
    // Goes on from round 2 because the boards already hold two players: the totals become 3 and 4.
    for (int round = 2; round < 4; ++round) {
        SCOPED_TRACE(round);
        std::vector<StoreRequest> batch;
        for (int board = 1; board <= kBoards; ++board)
            batch.push_back(
                {{std::to_string(board), "d" + std::to_string(round), "D", 100 + round}, View::Top, {}, false});
        session->SubmitAndReadAll(batch);
        for (int board = 1; board <= kBoards; ++board) {
            // Answers are written into the batch in place, so board 1 is at index 0.
            const StoreRequest& answer = batch[static_cast<size_t>(board - 1)];
            ASSERT_TRUE(answer.ok) << board;
            EXPECT_EQ(answer.out.user.rank, 1) << board;
            EXPECT_EQ(answer.out.total, round + 1) << board;
        }
    }
    int holding = 0;
    // DBSIZE counts a node's keys, so anything but "0" means it holds part of some board.
    for (const auto& node : nodes) holding += node->Command({"DBSIZE"}) != "0";
    EXPECT_GE(holding, 2) << "the boards all landed on one node";
    // Four players a board: two from the single submissions and two from the session.
    for (int board = 1; board <= kBoards; ++board) EXPECT_EQ(store->Total(std::to_string(board)), 4) << board;
}

}  // namespace
