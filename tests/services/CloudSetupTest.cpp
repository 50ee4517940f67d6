/*
 * Runs CloudSetup against a small local HTTP server and checks which configuration values end up
 * in PlayerPrefs. A test sets the server address, creates the dispatcher and CloudSetup objects,
 * then steps frames until a log line tells how the start went. The fetch works on its own thread
 * and hands its results to the main thread, so the tests poll with a time limit. Good answers,
 * failed fetches and an unusable address are covered.
 */
#include <httplib.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "ServicesFixture.h"
#include "platform/cloud/RemoteConfig.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "services/CloudSetup.h"
#include "services/MainThreadDispatcher.h"

using Engine::LogCapture;
using Engine::PlayerPrefs;
using Engine::RemoteConfig;

namespace {

// A content server on 127.0.0.1 that answers remote_config.json with a set status and body.
class ConfigServer {
public:
    ConfigServer(int status, std::string body, std::string retryAfter = "") {
        // The handler runs later on the server's thread, so status, body and header are captured
        // by value; references to the parameters would dangle.
        server_.Get("/remote_config.json", [=](const httplib::Request&, httplib::Response& res) {
            res.status = status;
            if (!retryAfter.empty()) res.set_header("Retry-After", retryAfter);
            res.set_content(body, "application/json");
        });
        // Binding before the thread starts makes the port known at once, so Address() is valid as
        // soon as the constructor returns.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    ~ConfigServer() {
        // Stopping makes the listening call return, without which the join would wait forever.
        server_.stop();
        thread_.join();
    }
    std::string Address() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

class CloudSetupTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        // This state is static and would otherwise carry over from an earlier test.
        RemoteConfig::Reset();
        CloudSetup::init = false;
    }
    void TearDown() override {
        RemoteConfig::Reset();
        ServicesTest::TearDown();
    }
    void StartCloud() {
        // The dispatcher is created first because the fetch thread reports through its queue.
        Engine::GameObject::Create("MainThreadDispatcher").AddComponent<MainThreadDispatcher>();
        Engine::GameObject::Create("CloudSetup").AddComponent<CloudSetup>();
    }
    // Frames run until the line appears; the fetch itself runs on its own thread.
    // The fetch runs on a worker thread; under a loaded machine (sanitizers, parallel CTest) it
    // can take seconds, so the bound is a generous amount of real time, not a frame count.
    bool StepUntilLine(const LogCapture& log, const std::string& line) {
        return StepUntil([&] { return log.Contains(line); });
    }
    bool StepUntil(const std::function<bool()>& condition) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < giveUp) {
            if (condition()) return true;
            // Queued results are handed over during a frame, so waiting without stepping would
            // never see them. The short sleep leaves time for the fetch thread.
            driver.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // One last look, since the final step may have met the condition just as the time ran out.
        return condition();
    }
};

}  // namespace

TEST_F(CloudSetupTest, StoresTheRemoteVersionAndZeroZeroOneWhenEmptyOrMissing) {
    struct Case {
        std::string body;
        std::string version;
        std::string ios;
    };
    const std::vector<Case> cases = {
        {R"({"config": "1.0.3", "ios": "i", "android": "a"})", "1.0.3", "i"},
        {R"({"config": "", "ios": "", "android": ""})", "0.0.1", ""},
        {R"({"android": "a"})", "0.0.1", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        // All cases share one fixture, so what the previous case stored is cleared here; a
        // leftover version could otherwise make a broken fetch look right.
        Clean();
        RemoteConfig::Reset();
        PlayerPrefs::DeleteAll();
        ConfigServer server(200, c.body);
        RemoteConfig::SetServerAddress(server.Address());
        LogCapture log;
        StartCloud();
        ASSERT_TRUE(StepUntilLine(log, "init remote"));
        EXPECT_TRUE(CloudSetup::init);
        EXPECT_TRUE(log.Contains("Fetching data..."));
        EXPECT_TRUE(log.Contains("Fetch completed successfully!"));
        // This line shows the version as fetched, before the fallback: for an empty or missing
        // "config" nothing follows the colon, although 0.0.1 is stored.
        EXPECT_TRUE(log.Contains("<color=red>[Nox]</color><color=blue>[ERROR]</color>: fetch versionconfig: " +
                                 (c.version == "0.0.1" ? std::string() : c.version)));
        // The correction is logged exactly when the fallback is used, so for 1.0.3 it must be
        // absent.
        EXPECT_EQ(log.Contains("<color=red>[Nox]</color><color=blue>[ERROR]</color>: fix versionconfig: 0.0.1"),
                  c.version == "0.0.1");
        Restart();  // the apply step saved the store
        EXPECT_EQ(PlayerPrefs::GetString(CloudSetup::kVersionKey), c.version);
        EXPECT_EQ(PlayerPrefs::GetString("ios"), c.ios);
        // The key exists even when the value is empty, as in the second case.
        EXPECT_TRUE(PlayerPrefs::HasKey("android"));
    }
}

TEST_F(CloudSetupTest, FailedFetchGoesOnWithTheStoredValues) {
    struct Case {
        int status;
        std::string body;
        std::string retryAfter;
        std::string reasonLine;  // a line that begins so, or empty
    };
    // The last body is valid JSON sent with status 200, but an array has no named values, so it
    // counts as a failure too.
    const std::vector<Case> cases = {
        {404, "missing", "", ""},
        {429, "slow down", "120", "Fetch throttled until "},
        {200, "[1, 2]", "", "Fetch failed for unknown reason"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        Clean();
        RemoteConfig::Reset();
        // A version from an earlier run, which must come through the failed fetch unchanged.
        PlayerPrefs::SetString(CloudSetup::kVersionKey, "1.2");
        ConfigServer server(c.status, c.body, c.retryAfter);
        RemoteConfig::SetServerAddress(server.Address());
        LogCapture log;
        StartCloud();
        ASSERT_TRUE(StepUntilLine(log, "init local"));
        EXPECT_TRUE(log.Contains("Fetch encountered an error."));
        if (!c.reasonLine.empty()) {
            // The worker queues "init local" before it prints the reason, so the two can arrive in
            // either order.
            EXPECT_TRUE(StepUntil([&] { return log.ContainsSubstring(c.reasonLine); }));
        }
        EXPECT_FALSE(log.Contains("init remote"));
        EXPECT_EQ(PlayerPrefs::GetString(CloudSetup::kVersionKey), "1.2");
    }
}

TEST_F(CloudSetupTest, UnusableServerAddressFailsTheDependencyCheck) {
    RemoteConfig::SetServerAddress("ftp://127.0.0.1/");
    LogCapture log;
    StartCloud();
    driver.Step(3);
    EXPECT_FALSE(CloudSetup::init);
    EXPECT_TRUE(log.Contains("Could not resolve all cloud dependencies: UnavailableInvalid"));
    EXPECT_FALSE(log.Contains("Fetching data..."));
}
