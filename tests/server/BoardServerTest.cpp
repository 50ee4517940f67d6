// The server in this process against each storage backend: every refusal stores nothing, the rank
// rules, and the three views.
#include <algorithm>
#include <memory>
#include <ostream>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <httplib.h>

#include "content/TempFolder.h"
#include "server/BoardStore.h"
#include "server/LeaderboardClient.h"
#include "server/LeaderboardServer.h"
#include "server/RedisProcess.h"

namespace {

using namespace Tonvale::Leaderboard::Server;
using LeaderboardClient::Get;
using LeaderboardClient::Query;

// The ceiling handed to the server in RequestRules. The refusal case of 1000001 sits exactly one
// above it, so changing one means changing the other; scores that tests expect to be stored must
// stay at or below it.
constexpr std::int64_t kMaxScore = 1000000;

// The backend's value becomes the last part of each test's name. GoogleTest accepts only letters,
// digits and underscores there, so a storage address could not serve as the parameter.
std::string BackendName(const testing::TestParamInfo<std::string>& info) { return info.param; }

// Each test gets its own folder, store and running server, so no board carries over from one test
// to the next. The parameter picks the storage backend, and the test bodies stay the same for
// both.
class BoardServer : public testing::TestWithParam<std::string> {
protected:
    // The rate of 0 leaves requests per device unlimited. The clock stands still unless a test
    // moves it, so with a rate many of the tests would have their later submissions refused.
    void SetUp() override { ASSERT_TRUE(StartServer(0)); }

    // A designated initializer leaves every other flood rule at its default, so a test that
    // restarts the server this way has only the device rate in play.
    bool StartServer(int rate) { return StartServer(FloodRules{.devicePerSecond = rate}); }
    // May be called again in the middle of a test to change the rules: the server is replaced
    // while the store stays, so the bests stored under the old rules are still there under the new
    // ones.
    bool StartServer(const FloodRules& flood) {
        // The old server goes first, because it holds a reference to the store and two servers
        // should not work on it at once.
        server_.reset();
        if (!store_) {
            std::string address = "sqlite:" + (folder_.Path() / "board.db").string();
            if (GetParam() == "redis") {
                // The process has to be up before the store is opened, since its address is known
                // only then.
                redis_ = std::make_unique<RedisProcess>(folder_.Path() / "redis");
                // Port 0 is the sign that the process did not start. ADD_FAILURE is used with a
                // return because the ASSERT macros need a function that returns void.
                if (redis_->Port() == 0) {
                    ADD_FAILURE() << "redis-server did not start";
                    return false;
                }
                address = redis_->Address();
            }
            std::string error;
            store_ = OpenStore(address, error);
            if (!store_) {
                ADD_FAILURE() << error;
                return false;
            }
        }
        // The server takes its time from clock_ through this function, so the tests about seconds
        // and minutes move time by hand and never sleep. Server threads read it while the test
        // changes it, hence the atomic.
        server_ = std::make_unique<LeaderboardServer>(*store_, RequestRules{BB_TEST_LEADERBOARD_KEY, kMaxScore}, flood,
                                                      [this] { return clock_.load(); });
        // Port 0 lets the system choose a free port, so test runs side by side do not collide.
        // Bind gives the chosen port back, or 0 when it failed, and must come before Start.
        port_ = server_->Bind("127.0.0.1", 0);
        return port_ != 0 && server_->Start();
    }

    // Submits over HTTP and returns the parsed answer. A score of 0 serves as a read throughout
    // these tests, because a best is never lowered; it still adds a device that is new and still
    // replaces the name.
    LeaderboardClient::Answer Submit(const std::string& device, std::int64_t score, const std::string& name = "",
                                     const std::string& request = "usercore") {
        Query query;
        query.device = device;
        query.score = std::to_string(score);
        // An empty name means the default, "Name a" for device "a", which lets list checks tell
        // rows apart by name. A query with a truly empty name cannot be sent through this helper.
        query.name = name.empty() ? "Name " + device : name;
        return Get(port_, request, query);
    }

    // The order of these members matters, as they are destroyed from last to first: the server
    // before the store it refers to, the store before the Redis process it talks to, and the
    // folder with their files last.
    TempFolder folder_;
    std::unique_ptr<RedisProcess> redis_;
    std::unique_ptr<BoardStore> store_;
    std::unique_ptr<LeaderboardServer> server_;
    // Whole seconds. Adding 1 moves to the next second for the device rule, adding 60 to the next
    // minute for the address rule.
    std::atomic<std::int64_t> clock_ = 1000;
    int port_ = 0;
};

// One query with a single thing wrong, and the status it must get. The label is printed when the
// case fails.
struct RefusalCase {
    const char* label;
    Query query;
    int status;
};

// Starts from the default query, which the server accepts, and changes one field, so a refusal can
// only come from that field. The plain function pointer takes lambdas without captures.
Query Changed(void (*change)(Query&)) {
    Query query;
    change(query);
    return query;
}

// A wrong key or token gives 403, a value outside the rules 400. Bad values carry no key or token
// change, so they show the value checks and not the signature check.
const std::vector<RefusalCase> kRefusals = {
    {"wrong key", Changed([](Query& q) { q.key = "not the key"; }), 403},
    {"token of another device", Changed([](Query& q) {
         // Made with the right key but for device-b, while the query keeps its own device id: a
         // token taken from one device's request does not work for another.
         q.token = Tonvale::Leaderboard::Server::RequestToken("100", "device-b", "1", BB_TEST_LEADERBOARD_KEY);
     }),
     403},
    {"negative score", Changed([](Query& q) { q.score = "-1"; }), 400},
    {"fraction score", Changed([](Query& q) { q.score = "10.5"; }), 400},
    {"score above ceiling", Changed([](Query& q) { q.score = "1000001"; }), 400},
    {"blank name", Changed([](Query& q) { q.name = "  "; }), 400},
    {"name of 25", Changed([](Query& q) { q.name = std::string(25, 'z'); }), 400},
    {"control in name", Changed([](Query& q) { q.name = "a\x07"; }), 400},
    {"mode not a number", Changed([](Query& q) { q.mode = "one"; }), 400},
};

TEST_P(BoardServer, RefusalsAnswerAJsonErrorAndStoreNothing) {
    for (const RefusalCase& c : kRefusals) {
        SCOPED_TRACE(c.label);
        // Nine cases on three requests make 27 refusals, so no view skips a check that another one
        // makes.
        for (const char* request : {"topcore", "rangecore", "usercore"}) {
            auto answer = Get(port_, request, c.query);
            EXPECT_EQ(answer.status, c.status);
            // Must stop the test here: looking up a key in a JSON value that is an array or a
            // string throws. In an object, a missing "error" reads as null, and the next check
            // fails cleanly.
            ASSERT_TRUE(answer.body.is_object());
            EXPECT_TRUE(answer.body["error"].is_string());
            EXPECT_FALSE(answer.body.contains("user"));
        }
    }
    // Written by hand with no token in it. Leaving a parameter out is a malformed request and gets
    // 400, unlike a token that is present but does not match, which gets 403.
    auto missing = LeaderboardClient::GetRaw(port_, "/topcore?deviceid=d&score=1&modeid=1&name=A&os=0");
    EXPECT_EQ(missing.status, 400);
    // Asked of the store directly, so the count does not depend on what the server says about
    // itself.
    EXPECT_EQ(store_->Total("1"), 0);
    // The query is a valid one, so the unknown path is the only reason for the refusal, and the
    // total after it shows that nothing was stored on the way.
    EXPECT_EQ(LeaderboardClient::GetRaw(port_, "/othercore?" + LeaderboardClient::QueryText(Query{})).status, 404);
    EXPECT_EQ(store_->Total("1"), 0);
}

TEST_P(BoardServer, PagesOfAnotherOriginMayReadTheAnswers) {
    // The browser build's page comes from the content server, another origin.
    httplib::Client client("127.0.0.1", port_);
    // One target that exists and one answered with 404: without the header on errors too, the
    // browser would keep the error text from the page's script.
    for (const char* target : {"/topcore?", "/othercore?"}) {
        httplib::Result answer = client.Get(target + LeaderboardClient::QueryText(Query{}));
        // The result is empty when no response came, and must not be dereferenced then.
        ASSERT_TRUE(answer) << target;
        EXPECT_EQ(answer->get_header_value("Access-Control-Allow-Origin"), "*") << target;
    }
}

TEST_P(BoardServer, TooManyRequestsInASecondAreRefusedUnstored) {
    // Two requests per device and second. The clock does not move during the first four
    // submissions, so they fall in one second however slow the machine is.
    ASSERT_TRUE(StartServer(2));
    EXPECT_EQ(Submit("a", 10).status, 200);
    EXPECT_EQ(Submit("a", 20).status, 200);
    auto third = Submit("a", 999);
    EXPECT_EQ(third.status, 429);
    EXPECT_TRUE(third.body["error"].is_string());
    EXPECT_EQ(Submit("b", 5).status, 200) << "another device is not held back";
    // The next second gives device "a" a new allowance. Its score of 0 then reads the best back:
    // 20, from the second submission.
    clock_ += 1;
    auto next = Submit("a", 0);
    ASSERT_EQ(next.status, 200);
    EXPECT_EQ(next.body["user"]["score"], 20) << "the refused 999 was not stored";
}

TEST_P(BoardServer, OneAddressRotatingDeviceIdsIsHeldBackPerMinute) {
    // Every device id sends once before the refusal, so only the count of the shared loopback
    // address can cause it.
    ASSERT_TRUE(StartServer(FloodRules{.addressPerMinute = 3}));
    EXPECT_EQ(Submit("a", 10).status, 200);
    EXPECT_EQ(Submit("b", 10).status, 200);
    EXPECT_EQ(Submit("c", 10).status, 200);
    auto fourth = Submit("d", 10);
    EXPECT_EQ(fourth.status, 429) << "a new device id from the same address";
    EXPECT_TRUE(fourth.body["error"].is_string());
    EXPECT_EQ(store_->Total("1"), 3) << "the refused one was not stored";
    // The same device that was refused is accepted now, so the refusal left no lasting mark on it.
    clock_ += 60;
    EXPECT_EQ(Submit("d", 10).status, 200) << "the next minute";
}

// Behind a proxy the address is the forwarding header's last entry, which the proxy wrote; a
// header the server was not told to trust counts for nothing.
TEST_P(BoardServer, TheForwardingHeaderNamesTheAddressOnlyWhenConfigured) {
    // Sends a valid query with the given forwarding header and returns just the status. It goes
    // through GetRaw because Submit has no way to add a header.
    const auto from = [this](const std::string& device, const std::string& forwarded) {
        Query query;
        query.device = device;
        return LeaderboardClient::GetRaw(port_, "/usercore?" + LeaderboardClient::QueryText(query),
                                         {{"X-Forwarded-For", forwarded}})
            .status;
    };
    for (const bool trusted : {false, true}) {
        SCOPED_TRACE(trusted ? "trusted" : "not configured");
        // A minute passes between the rounds, so the requests of the first cannot use up the
        // allowance of 2 in the second.
        clock_ += 60;
        ASSERT_TRUE(
            StartServer(FloodRules{.addressPerMinute = 2, .forwardedHeader = trusted ? "X-Forwarded-For" : ""}));
        // With the header configured, "a" and "b" use up the allowance of the address that ends
        // both headers; "c" ends in another address and passes, and "d" ends in the first one
        // again and is refused. Without it, all four count for the loopback address, so the third
        // is already over the limit.
        EXPECT_EQ(from("a", "198.51.100.1, 203.0.113.1"), 200);
        EXPECT_EQ(from("b", "198.51.100.1, 203.0.113.1"), 200);
        EXPECT_EQ(from("c", "198.51.100.1, 203.0.113.2"), trusted ? 200 : 429)
            << "the last entry is the sender the proxy saw";
        EXPECT_EQ(from("d", "203.0.113.2, 203.0.113.1"), 429) << "an entry the sender wrote itself changes nothing";
    }
}

// A device's best rises no faster than the game can score since it was last raised: at one
// landing a second, 10 s allow 100 * 10 + 10 * 10 * 9 = 1,900 points.
TEST_P(BoardServer, ABestRisingFasterThanTheGameScoresIsRefusedUntilTimeAllowsIt) {
    ASSERT_TRUE(StartServer(FloodRules{.maxLandingsPerSecond = 1}));
    // The steps run in order on one device, each starting from the best and the time that the ones
    // before it left.
    struct Step {
        const char* label;
        int wait;  // seconds since the last step
        std::int64_t score;
        int status;
        std::int64_t best;  // stored after it
    };
    // The second step lands exactly on the limit, 500000 + 1900 = 501900, which is still allowed.
    // The third asks for 503801 - 501900 = 1901, one too many. A refusal is no raise, so by the
    // fourth step 20 s have passed since the last one, and the same score fits.
    const Step steps[] = {
        {"a new device: only the ceiling", 0, 500000, 200, 500000},
        {"10 s later, 1,900 more", 10, 501900, 200, 501900},
        {"10 s later, 1,901 more", 10, 503801, 400, 501900},
        {"another 10 s, the same now fits", 10, 503801, 200, 503801},
        {"no time, no rise", 0, 503802, 400, 503801},
        {"no time, no rise needed", 0, 100, 200, 503801},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.label);
        // Time moves before the submission. With a wait of 0 nothing may be gained, so even one
        // point more is refused, while a score below the best asks for no rise and passes.
        clock_ += step.wait;
        auto answer = Submit("a", step.score);
        EXPECT_EQ(answer.status, step.status);
        if (step.status != 200) {
            EXPECT_EQ(answer.body["error"], "score rises faster than the game can score");
        }
        // Reads the best back with a score of 0. This must not restart the waiting time: the
        // fourth step would then have 10 s, worth 1,900 points, and be refused.
        EXPECT_EQ(Submit("a", 0).body["user"]["score"], step.best);
    }
    // A device with no best yet has nothing to rise from, so just the ceiling limits its first
    // score.
    EXPECT_EQ(Submit("b", 900000).status, 200) << "another device has its own pace";
    // The same store with default rules: the best goes from 503801 to 999999 with no time passed.
    ASSERT_TRUE(StartServer(FloodRules{}));
    EXPECT_EQ(Submit("a", 999999).status, 200) << "0: no such rule";
}

TEST_P(BoardServer, BestIsNeverLoweredButTheNameFollows) {
    EXPECT_EQ(Submit("a", 500, "Ann").body["user"]["score"], 500);
    // Blanks around the name are trimmed before it is stored. The lower score leaves 500 in place,
    // but the new name still replaces "Ann".
    auto lower = Submit("a", 200, "  Annie ");
    ASSERT_EQ(lower.status, 200);
    EXPECT_EQ(lower.body["user"]["score"], 500);
    EXPECT_EQ(lower.body["user"]["detail"]["name"], "Annie");
    EXPECT_EQ(Submit("a", 800, "Annie").body["user"]["score"], 800);
    // Three submissions from one device make one row.
    EXPECT_EQ(store_->Total("1"), 1);
}

TEST_P(BoardServer, EqualScoresShareARankAndTheEarlierIsListedFirst) {
    Submit("a", 500);
    Submit("b", 500);
    Submit("c", 700);
    Submit("d", 100);
    // Resending 500 changes nothing for "b", so this submission only reads the board.
    auto top = Submit("b", 500, "", "topcore");
    ASSERT_EQ(top.status, 200);
    EXPECT_EQ(top.body["user"]["rank"], 2);
    const auto& list = top.body["listuser"];
    // Must stop the test when rows are missing: indexing a const JSON array past its end is
    // undefined.
    ASSERT_EQ(list.size(), 4u);
    // A rank is one more than the number of strictly higher scores. 700, 500, 500 and 100 give 1,
    // 2, 2 and 4: rank 3 is skipped. "a" comes before "b" because it reached 500 first.
    const std::vector<std::pair<std::string, int>> expected = {
        {"Name c", 1}, {"Name a", 2}, {"Name b", 2}, {"Name d", 4}};
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(list[i]["detail"]["name"], expected[i].first) << i;
        EXPECT_EQ(list[i]["rank"], expected[i].second) << i;
    }
    // Resending the same score does not move b ahead of a; a higher one is a new arrival.
    Submit("a", 600);
    // Both rise to 600, "a" first, so "a" keeps its place ahead of "b". "c" with 700 is still
    // above them, which leaves both at rank 2.
    Submit("b", 600);
    auto after = Submit("a", 0, "", "topcore");
    EXPECT_EQ(after.body["listuser"][1]["detail"]["name"], "Name a");
    EXPECT_EQ(after.body["listuser"][2]["detail"]["name"], "Name b");
    EXPECT_EQ(after.body["listuser"][2]["rank"], 2);
}

TEST_P(BoardServer, TopListsTenWhateverThePlayersRank) {
    for (int i = 1; i <= 12; ++i) Submit("p" + std::to_string(i), 2000 - 100 * i);  // p1 best
    // Rank 10 is the last row of the list and rank 11 the first one outside it. Both get the same
    // ten rows, and the answer still gives the player's own rank.
    for (auto [device, rank] : {std::pair{"p10", 10}, std::pair{"p11", 11}}) {
        auto top = Submit(device, 0, "", "topcore");
        ASSERT_EQ(top.status, 200);
        EXPECT_EQ(top.body["user"]["rank"], rank);
        EXPECT_EQ(top.body["total"], 12);
        ASSERT_EQ(top.body["listuser"].size(), 10u);
        // All twelve scores differ, so place and rank agree: index 9 holds rank 10.
        EXPECT_EQ(top.body["listuser"][9]["rank"], 10);
        EXPECT_EQ(top.body["listuser"][0]["score"], 1900);
    }
}

TEST_P(BoardServer, RangeListsTheRowsAroundThePlayerAndUserListsNone) {
    // Scores fall from 2900 to 1000 without equals, so player "p8" has rank 8, and the ranks below
    // can be worked out from the number.
    for (int i = 1; i <= 20; ++i) Submit("p" + std::to_string(i), 3000 - 100 * i);
    auto range = Submit("p8", 0, "", "rangecore");
    ASSERT_EQ(range.status, 200);
    const auto& list = range.body["listuser"];
    // The player's own row plus kRangeRowsEachSide rows above and below it. Rank 8 of 20 is far
    // enough from both ends for a full window, which puts the player at index kRangeRowsEachSide.
    ASSERT_EQ(list.size(), static_cast<size_t>(2 * kRangeRowsEachSide + 1));
    EXPECT_EQ(list.front()["rank"], 8 - kRangeRowsEachSide);
    EXPECT_EQ(list[kRangeRowsEachSide]["detail"]["name"], "Name p8");
    EXPECT_EQ(list.back()["rank"], 8 + kRangeRowsEachSide);
    // Too close to the top for a full half above, so the list starts at rank 1.
    auto nearTop = Submit("p2", 0, "", "rangecore");
    EXPECT_EQ(nearTop.body["listuser"].front()["rank"], 1);
    auto user = Submit("p8", 0);
    ASSERT_EQ(user.status, 200);
    // The key is absent, not an empty list: a client can tell a view without a list from a board
    // without rows.
    EXPECT_FALSE(user.body.contains("listuser"));
    EXPECT_EQ(user.body["user"]["rank"], 8);
    EXPECT_EQ(user.body["total"], 20);
}

TEST_P(BoardServer, EachModeIsItsOwnBoard) {
    Submit("a", 100);
    // On the other board a score of 5 is first and alone, although mode "1" already holds 100.
    // Each board has its own ranks and total.
    Query other;
    other.mode = "2";
    other.score = "5";
    auto answer = Get(port_, "topcore", other);
    ASSERT_EQ(answer.status, 200);
    EXPECT_EQ(answer.body["total"], 1);
    EXPECT_EQ(answer.body["user"]["rank"], 1);
    EXPECT_EQ(store_->Total("1"), 1);
}

TEST_P(BoardServer, ConcurrentSubmissionsAreAllCounted) {
    constexpr int kThreads = 8;
    constexpr int kEach = 20;
    std::vector<std::thread> threads;
    std::atomic<int> accepted = 0;
    for (int t = 0; t < kThreads; ++t) {
        // Every submission has its own device id, "t3-7" for example, so each must add a row: 8 *
        // 20 = 160. The threads share the fixture but only read its port.
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) {
                if (Submit("t" + std::to_string(t) + "-" + std::to_string(i), t * 100 + i).status == 200) ++accepted;
            }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(accepted, kThreads * kEach);
    EXPECT_EQ(store_->Total("1"), kThreads * kEach);
}

// Threads with a session each, as the server's workers have, sending several submissions at once:
// each batch is answered in its order (a later one sees an earlier one's raise), and every raise
// from every thread is kept, the highest winning.
TEST_P(BoardServer, SessionsOnManyThreadsKeepEveryRaiseInOrder) {
    constexpr int kThreads = 6;
    constexpr int kRounds = 15;
    constexpr int kDevices = 10;  // shared by every thread
    std::vector<std::thread> threads;
    std::atomic<int> wrong = 0;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            // Each thread makes its own session and keeps it for all rounds; the store behind the
            // sessions is what they share.
            auto session = store_->NewSession();
            for (int round = 0; round < kRounds; ++round) {
                // Threads meet on the same devices in different rounds: thread 0 in round 1 and
                // thread 1 in round 0 both send to "d1". The scores never repeat, as the thread
                // number stays below 1000.
                const std::string device = "d" + std::to_string((t + round) % kDevices);
                const std::int64_t score = 1000 * round + t;
                // Raise a shared device, read the same device with a score of 0, then raise a
                // device that belongs to this thread alone. The results come back in each
                // request's ok and out.
                std::vector<StoreRequest> batch = {
                    {{"1", device, "N", score}, View::User, {}, false},
                    {{"1", device, "N", 0}, View::Range, {}, false},
                    {{"1", "own" + std::to_string(t), "N", round}, View::Top, {}, false},
                };
                session->SubmitAndReadAll(batch);
                const bool ok = batch[0].ok && batch[1].ok && batch[2].ok;
                // A shared device may already stand higher because of another thread, so its score
                // is checked as at least the one sent. The thread's own device has no other writer
                // and rises by one each round, so it must match exactly.
                if (!ok || batch[1].out.user.score < score || batch[0].out.user.score < score ||
                    batch[2].out.list.empty() || batch[2].out.user.score != round)
                    ++wrong;
            }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(wrong, 0);
    // 10 shared devices and 6 that belong to single threads: 16 rows, however often each was
    // raised.
    EXPECT_EQ(store_->Total("1"), kDevices + kThreads);
    // Each shared device's best is the highest any thread sent it.
    for (int d = 0; d < kDevices; ++d) {
        std::int64_t highest = 0;
        // Repeats the threads' choice of device and score. "d9", for example, is last sent to in
        // round 14 by thread 5, as 14 + 5 = 19, so its best must be 14005.
        for (int t = 0; t < kThreads; ++t)
            for (int round = 0; round < kRounds; ++round)
                if ((t + round) % kDevices == d) highest = std::max<std::int64_t>(highest, 1000 * round + t);
        BoardView view;
        ASSERT_TRUE(store_->SubmitAndRead({"1", "d" + std::to_string(d), "N", 0}, View::User, view));
        EXPECT_EQ(view.user.score, highest) << d;
    }
}

TEST_P(BoardServer, SeedingAddsPlayersOnce) {
    // Asking for the same 50 again finds them in place and adds none, so seeding can be repeated
    // on a board that has data.
    ASSERT_TRUE(store_->Seed("1", 50));
    ASSERT_TRUE(store_->Seed("1", 50));
    EXPECT_EQ(store_->Total("1"), 50);
    auto top = Submit("me", 0, "", "topcore");
    EXPECT_EQ(top.body["total"], 51);
    // With a score of 0 the player comes after all 50 seeded ones, so every seeded score must be
    // above 0.
    EXPECT_EQ(top.body["user"]["rank"], 51);
    EXPECT_EQ(top.body["listuser"].size(), 10u);
}

// A board whose scores and arrivals sit on both sides of the counting digits' edges, with crowds of
// equals and players who rise past others, checked against the same board counted in full here.
// SQLite keeps this board in memory: the counting is under test, not the disk.
TEST_P(BoardServer, RanksAndWindowsMatchTheBoardCountedInFull) {
    std::unique_ptr<BoardStore> memory;
    if (GetParam() == "sqlite") {
        std::string error;
        memory = OpenStore("sqlite::memory:", error);
        ASSERT_TRUE(memory) << error;
    }
    // The store is called directly, without a server, so no request rule or flood rule touches
    // these submissions.
    BoardStore& store = memory ? *memory : *store_;
    // 254 to 257 lie around 256, and 65535 to 65537 around 65536. The order matters: the first
    // loop below draws from the first five values alone.
    const std::vector<std::int64_t> kScores = {0, 1, 254, 255, 256, 257, 511, 65535, 65536, 65537, 999999, 1000000};
    struct Player {
        std::string device;
        // Below every valid score, so a first submission of 0 counts as a raise in this model and
        // gets an arrival number.
        std::int64_t score = -1;
        std::int64_t arrival = 0;
    };
    std::vector<Player> players(300);
    std::int64_t arrivals = 0;
    // Applies the same submission to the model and to the store. Only a strictly higher score gets
    // a new arrival number, so resending an equal one keeps the player's place among equals, as
    // the store must do.
    auto submit = [&](size_t who, std::int64_t score, View view, BoardView& out) {
        Player& player = players[who];
        player.device = "p" + std::to_string(who);
        if (score > player.score) {
            player.score = score;
            player.arrival = ++arrivals;
        }
        // The device id is also sent as the name, so each listed row tells which player it is.
        return store.SubmitAndRead({"1", player.device, player.device, score}, view, out);
    };
    BoardView ignored;
    // The index runs through five scores, which gives five crowds of 60 equals each, ordered by
    // arrival alone.
    for (size_t i = 0; i < players.size(); ++i) ASSERT_TRUE(submit(i, kScores[(i * 7) % 5], View::User, ignored));
    // Every third player submits again: player 3 rises from 1 to 255 and player 9 from 255 to
    // 65537, past others who arrived earlier. A score that is not higher changes neither the model
    // nor the store.
    for (size_t i = 0; i < players.size(); i += 3)
        ASSERT_TRUE(submit(i, kScores[(i * 5) % kScores.size()], View::User, ignored));

    std::vector<Player> order = players;
    // Highest score first, then the earliest arrival. Arrival numbers are unique, so no two
    // players compare as equal and the order is fully determined.
    std::sort(order.begin(), order.end(), [](const Player& a, const Player& b) {
        return a.score != b.score ? a.score > b.score : a.arrival < b.arrival;
    });
    auto rankOf = [&](std::int64_t score) {
        return 1 + std::count_if(order.begin(), order.end(), [&](const Player& p) { return p.score > score; });
    };
    for (size_t place = 0; place < order.size(); ++place) {
        SCOPED_TRACE(order[place].device);
        BoardView range;
        // A score of 0 changes nothing on the board, so the order sorted once stays true through
        // all 300 reads.
        ASSERT_TRUE(store.SubmitAndRead({"1", order[place].device, order[place].device, 0}, View::Range, range));
        EXPECT_EQ(range.user.rank, rankOf(order[place].score));
        // The comparison comes before the subtraction because size_t would wrap below zero.
        const size_t first = place > static_cast<size_t>(kRangeRowsEachSide) ? place - kRangeRowsEachSide : 0;
        // Near the top the window keeps its full length and starts at place 0, so the first player
        // also gets 2 * kRangeRowsEachSide + 1 rows. At the bottom it is cut short: the last
        // player gets kRangeRowsEachSide + 1.
        const size_t end = std::min(order.size(), first + 2 * kRangeRowsEachSide + 1);
        ASSERT_EQ(range.list.size(), end - first);
        for (size_t i = first; i < end; ++i) {
            EXPECT_EQ(range.list[i - first].name, order[i].device) << i;
            EXPECT_EQ(range.list[i - first].rank, rankOf(order[i].score)) << i;
        }
    }
}

// Runs every test above once for each backend; the values are the ones that the fixture compares
// with GetParam().
INSTANTIATE_TEST_SUITE_P(Backends, BoardServer, testing::Values("sqlite", "redis"), BackendName);

}  // namespace
