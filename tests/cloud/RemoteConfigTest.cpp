// The remote configuration against a real server on 127.0.0.1.
#include "platform/cloud/RemoteConfig.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/device/DeviceClock.h"

using namespace Engine;

namespace {

// Answers remote_config.json through a handler the test sets; requests may be held until released.
class ConfigServer {
public:
    using Handler = std::function<void(int requestNumber, httplib::Response&)>;
    // Binds the port before the listening thread starts, so Address() is valid as soon as the
    // constructor returns. The handler runs on the server's threads, so whatever it captures by
    // reference must outlive this object.
    explicit ConfigServer(Handler handler) : handler_(std::move(handler)) {
        server_.Get("/remote_config.json", [this](const httplib::Request&, httplib::Response& res) {
            // Counted before the wait, so WaitForRequests also sees requests that are still being
            // held.
            const int n = ++requests_;
            {
                std::unique_lock lock(mutex_);
                // Request n goes on once releasedUpTo_ reaches n: after Release(1) the first
                // request is answered while the second keeps waiting. The stopping flag lets every
                // held request through when the server is destroyed.
                released_.wait(lock, [&] { return releasedUpTo_ >= n || stopping_; });
            }
            handler_(n, res);
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    // Wakes held requests before stopping the server. Without that, a handler could stay in its
    // wait and the join would not return.
    ~ConfigServer() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        released_.notify_all();
        server_.stop();
        thread_.join();
    }
    std::string Address() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
    // Call this before the request to be held is sent; a handler that is already past its wait is
    // not affected.
    void HoldRequests() {
        std::lock_guard lock(mutex_);
        releasedUpTo_ = 0;
    }
    void Release(int upTo) {
        {
            std::lock_guard lock(mutex_);
            releasedUpTo_ = upTo;
        }
        released_.notify_all();
    }
    // Returns once n requests have reached the server, whether or not they have been answered.
    void WaitForRequests(int n) const {
        while (requests_.load() < n) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

private:
    Handler handler_;
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::atomic<int> requests_{0};
    std::mutex mutex_;
    std::condition_variable released_;
    // High enough that requests pass straight through unless a test calls HoldRequests.
    int releasedUpTo_ = 1 << 30;
    bool stopping_ = false;
};

// What one continuation saw. The info is read inside the continuation, because a later fetch may
// have changed the shared state by the time the test thread looks.
struct Ended {
    FetchOutcome outcome;
    FetchInfo info;
    std::thread::id thread;
};

// Starts a fetch; the future gets what the continuation saw.
std::future<Ended> Fetch(double cacheExpiration = 0) {
    // A std::promise cannot be copied, so it is held through a shared pointer; this keeps the
    // lambda copyable and the promise alive until the continuation has run.
    auto promise = std::make_shared<std::promise<Ended>>();
    auto future = promise->get_future();
    RemoteConfig::FetchAsync(cacheExpiration, [promise](FetchOutcome outcome) {
        promise->set_value({outcome, RemoteConfig::Info(), std::this_thread::get_id()});
    });
    return future;
}

// A server answering one configuration and counting what it served, set as the fetch address.
std::unique_ptr<ConfigServer> CountingServer(std::atomic<int>& served) {
    // Holds the counter by reference, so callers declare the counter before the server; it is then
    // destroyed after the server's thread has been joined.
    auto server = std::make_unique<ConfigServer>([&served](int, httplib::Response& res) {
        ++served;
        res.set_content(R"({"config": "1.0.3"})", "application/json");
    });
    RemoteConfig::SetServerAddress(server->Address());
    return server;
}

// RemoteConfig is one global state, so it is reset on both sides of each test: neither earlier
// tests nor this one can leave values behind.
class RemoteConfigTest : public ::testing::Test {
protected:
    void SetUp() override { RemoteConfig::Reset(); }
    void TearDown() override { RemoteConfig::Reset(); }
};

}  // namespace

// Follows values through three stages: defaults set, configuration fetched, configuration
// activated. A fetch alone must not change what GetValue returns; only ActivateFetched switches
// over, and it reports true just once per fetched configuration.
TEST_F(RemoteConfigTest, FetchedValuesReplaceDefaultsOnlyOnceActivated) {
    ConfigServer server([](int, httplib::Response& res) {
        res.set_content(R"({"config": "1.0.3", "ios": "x", "build": 7})", "application/json");
    });
    RemoteConfig::SetServerAddress(server.Address());
    RemoteConfig::SetDefaults({{"ios", ""}, {"android", "d"}});
    const Ended ended = Fetch().get();
    EXPECT_EQ(ended.outcome, FetchOutcome::Completed);
    EXPECT_EQ(ended.info.lastFetchStatus, LastFetchStatus::Success);
    EXPECT_NE(ended.thread, std::this_thread::get_id()) << "the continuation runs on the worker thread";

    EXPECT_EQ(RemoteConfig::GetValue("config").StringValue(), "") << "not active before activation";
    EXPECT_EQ(RemoteConfig::GetValue("ios").source, ValueSource::Default);
    EXPECT_TRUE(RemoteConfig::ActivateFetched());
    EXPECT_FALSE(RemoteConfig::ActivateFetched()) << "nothing new the second time";
    EXPECT_EQ(RemoteConfig::GetValue("config").StringValue(), "1.0.3");
    EXPECT_EQ(RemoteConfig::GetValue("ios").source, ValueSource::Remote);
    // The server sent the number 7, not a string; it is still readable as text.
    EXPECT_EQ(RemoteConfig::GetValue("build").StringValue(), "7");
    EXPECT_EQ(RemoteConfig::GetValue("android").StringValue(), "d");
    // A key that is in neither the fetched values nor the defaults has its own source, Static.
    EXPECT_EQ(RemoteConfig::GetValue("absent").source, ValueSource::Static);
}

TEST_F(RemoteConfigTest, FailuresAreReportedByOutcomeAndReason) {
    struct Case {
        const char* name;
        int status;
        std::string body;
        std::string retryAfter;
        FetchFailureReason reason;
    };
    // An HTTP error status gives Error, except 429, which gives Throttled. A 200 whose body is not
    // a JSON object gives Unknown, even if it is valid JSON such as an array.
    const std::vector<Case> cases = {
        {"not found", 404, "no", "", FetchFailureReason::Error},
        {"server error", 500, "{}", "", FetchFailureReason::Error},
        {"throttled", 429, "", "90", FetchFailureReason::Throttled},
        {"not an object", 200, "[1]", "", FetchFailureReason::Unknown},
        {"not json", 200, "config=1", "", FetchFailureReason::Unknown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new server on its own port, destroyed at the end of the loop body,
        // before the case it refers to goes away.
        ConfigServer server([&](int, httplib::Response& res) {
            res.status = c.status;
            if (!c.retryAfter.empty()) res.set_header("Retry-After", c.retryAfter);
            res.set_content(c.body, "text/plain");
        });
        RemoteConfig::SetServerAddress(server.Address());
        // Taken before the fetch starts, so adding the 90 seconds of Retry-After gives a lower
        // bound for the throttle end, however long the request takes.
        const auto before = std::chrono::system_clock::now();
        const Ended ended = Fetch().get();
        EXPECT_EQ(ended.outcome, FetchOutcome::Faulted);
        EXPECT_EQ(ended.info.lastFetchStatus, LastFetchStatus::Failure);
        EXPECT_EQ(ended.info.lastFetchFailureReason, c.reason);
        if (c.reason == FetchFailureReason::Throttled) {
            EXPECT_GE(ended.info.throttledEndTime, before + std::chrono::seconds(90));
        }
        // A failed fetch must leave nothing behind that could be activated.
        EXPECT_FALSE(RemoteConfig::ActivateFetched());
    }
}

TEST_F(RemoteConfigTest, UnreachableServerFaults) {
    // Port 1 on loopback: nothing listens, the connection is refused at once.
    RemoteConfig::SetServerAddress("http://127.0.0.1:1/");
    const Ended ended = Fetch().get();
    EXPECT_EQ(ended.outcome, FetchOutcome::Faulted);
    EXPECT_EQ(ended.info.lastFetchFailureReason, FetchFailureReason::Error);
}

// Overlaps two fetches and lets them end in order. The outcome belongs to the single fetch, while
// the status in the info is shared: it stays Pending until the last running fetch ends.
TEST_F(RemoteConfigTest, AnEarlierFetchEndingWhileALaterOneRunsSeesPending) {
    ConfigServer server([](int n, httplib::Response& res) {
        res.set_content(R"({"config": ")" + std::to_string(n) + R"("})", "application/json");
    });
    server.HoldRequests();
    RemoteConfig::SetServerAddress(server.Address());
    auto first = Fetch();
    // The second fetch starts only after the first request has arrived. This fixes the numbering,
    // so the first fetch is answered with "1" and the second with "2".
    server.WaitForRequests(1);
    auto second = Fetch();
    server.WaitForRequests(2);
    server.Release(1);
    const Ended a = first.get();
    EXPECT_EQ(a.outcome, FetchOutcome::Completed);
    EXPECT_EQ(a.info.lastFetchStatus, LastFetchStatus::Pending);
    server.Release(2);
    const Ended b = second.get();
    EXPECT_EQ(b.info.lastFetchStatus, LastFetchStatus::Success);
    ASSERT_TRUE(RemoteConfig::ActivateFetched());
    // The value comes from the fetch that ended last.
    EXPECT_EQ(RemoteConfig::GetValue("config").StringValue(), "2");
}

TEST_F(RemoteConfigTest, ShutdownCancelsARunningFetch) {
    ConfigServer server([](int, httplib::Response& res) { res.set_content("{}", "application/json"); });
    server.HoldRequests();
    RemoteConfig::SetServerAddress(server.Address());
    auto pending = Fetch();
    server.WaitForRequests(1);
    // The server still holds the request here, so the fetch cannot complete by itself. The
    // continuation must run all the same, or the future below would never be ready.
    RemoteConfig::Shutdown();
    const Ended ended = pending.get();
    EXPECT_EQ(ended.outcome, FetchOutcome::Canceled);
}

// The argument is the greatest cache age accepted, in seconds. With 3600 the configuration fetched
// a moment ago is good enough and the count stays at 1; with 0 the server is asked again and the
// count becomes 2.
TEST_F(RemoteConfigTest, YoungCacheIsServedWithoutAFetch) {
    std::atomic<int> served{0};
    const auto server = CountingServer(served);
    ASSERT_EQ(Fetch().get().outcome, FetchOutcome::Completed);
    ASSERT_EQ(Fetch(3600).get().outcome, FetchOutcome::Completed);
    EXPECT_EQ(served.load(), 1);
    ASSERT_EQ(Fetch(0).get().outcome, FetchOutcome::Completed);
    EXPECT_EQ(served.load(), 2);
}

TEST_F(RemoteConfigTest, TheCacheAgesWithTheDeviceClock) {
    std::atomic<int> served{0};
    const auto server = CountingServer(served);
    ASSERT_EQ(Fetch().get().outcome, FetchOutcome::Completed);
    // Two hours later on the device's clock, an hour-old cache is stale: fetched again.
    DeviceClock::SetShift(std::chrono::hours(2));
    const Ended second = Fetch(3600).get();
    // Put back before the assertion below, because a failing ASSERT leaves the function at once
    // and would skip this line.
    DeviceClock::SetShift(std::chrono::seconds(0));
    ASSERT_EQ(second.outcome, FetchOutcome::Completed);
    EXPECT_EQ(served.load(), 2);
    // The fetch time is taken from the shifted clock, so it lies about 120 minutes ahead of the
    // system clock. The bound of 119 leaves a minute for the time that passes between the fetch
    // and this check.
    EXPECT_GE(second.info.fetchTime, std::chrono::system_clock::now() + std::chrono::minutes(119));
}
