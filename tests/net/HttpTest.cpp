// HTTP requests against a real cpp-httplib server on 127.0.0.1, pumped like frames.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "LoopbackListener.h"
#include "platform/net/Http.h"
#include "platform/net/HttpTransfer.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

// Lets a handler hold its answer until the test opens it.
class Gate {
public:
    void Open() {
        std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }
    void Wait() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return open_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = false;
};

int ClosedPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof(address);
    EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), size), 0);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
    ::close(fd);
    return ntohs(address.sin_port);
}

// A port that accepts nothing more: a listening socket whose accept queue is already full, so the
// kernel drops every further handshake and a connect waits until the client gives up. The sockets
// close with the object.
class FullBacklogPort {
public:
    FullBacklogPort() {
        listener_ = ListenOnLoopback(0, port_);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<uint16_t>(port_));
        const socklen_t size = sizeof(address);
        // More handshakes than the queue holds; none is ever accepted.
        for (int& fill : fills_) {
            fill = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            // Non-blocking: the handshake completes (or is dropped) in the kernel, not here.
            (void)::connect(fill, reinterpret_cast<sockaddr*>(&address), size);
        }
    }
    ~FullBacklogPort() {
        for (int fill : fills_) ::close(fill);
        ::close(listener_);
    }
    FullBacklogPort(const FullBacklogPort&) = delete;
    FullBacklogPort& operator=(const FullBacklogPort&) = delete;
    int port() const { return port_; }

private:
    int listener_ = -1;
    int fills_[3] = {-1, -1, -1};
    int port_ = 0;
};

// One frame of the game loop; the wait only keeps the loop from spinning. The condition only looks:
// every pump goes through `pump`, so a test that watches what runs inside Pump sees every call.
bool PumpUntil(const std::function<bool()>& condition, const std::function<void()>& pump = Http::Pump,
               int frames = 10000) {
    for (int frame = 0; frame < frames; ++frame) {
        if (condition()) return true;
        pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return condition();
}

bool PumpUntilDone(const std::shared_ptr<HttpRequest>& request) {
    return PumpUntil([&] { return request->IsDone(); });
}

std::string Pattern(size_t size) {
    std::string text(size, '\0');
    for (size_t i = 0; i < size; ++i) text[i] = static_cast<char>('a' + i % 26);
    return text;
}

class HttpTest : public ::testing::Test {
protected:
    void SetUp() override {
        server_.set_keep_alive_max_count(1);  // every request on its own connection
        server_.Get("/body", [](const httplib::Request& request, httplib::Response& response) {
            response.set_content(request.has_param("i") ? request.get_param_value("i") : Pattern(4000), "text/plain");
        });
        server_.Get("/empty", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("", "text/plain");
        });
        // First half at once, second half when the gate opens.
        server_.Get("/slow", [this](const httplib::Request&, httplib::Response& response) {
            response.set_content_provider(2000, "application/octet-stream",
                                          [this](size_t offset, size_t, httplib::DataSink& sink) {
                                              if (offset > 0) gate_.Wait();
                                              std::string half = Pattern(2000).substr(offset, 1000);
                                              return sink.write(half.data(), half.size());
                                          });
        });
        // Announces 1000 bytes, sends 100 and closes the connection.
        server_.Get("/drop", [](const httplib::Request&, httplib::Response& response) {
            response.set_content_provider(1000, "application/octet-stream",
                                          [](size_t, size_t, httplib::DataSink& sink) {
                                              sink.write(Pattern(100).data(), 100);
                                              return false;
                                          });
        });
        server_.Get("/hold", [this](const httplib::Request&, httplib::Response& response) {
            gate_.Wait();
            response.set_content("late", "text/plain");
        });
        server_.Get("/headers", [](const httplib::Request& request, httplib::Response& response) {
            response.set_header("Content-Disposition", "attachment; filename=\"song_01.mp3\"");
            response.set_content(request.get_header_value("X-Token"), "text/plain");
        });
        server_.Get("/redirect", [](const httplib::Request&, httplib::Response& response) {
            response.set_redirect("/body?i=moved");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port_, 0);
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // stop() does nothing before the accept loop runs, so a quick test could leave it hanging.
        while (!server_.is_running()) std::this_thread::yield();
        folder_ = fs::path(BB_BINARY_DIR) / "net_tests" /
                  (std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
                   std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }

    void TearDown() override {
        gate_.Open();
        Http::Shutdown();
        Http::SetReachabilityOverride(std::nullopt);
        server_.stop();
        thread_.join();
        fs::remove_all(folder_);
    }

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    Gate gate_;
    fs::path folder_;
};

TEST_F(HttpTest, ProgressRisesWithTheBodyAndReachesOneWhenDone) {
    auto request = Http::Get(Url("/slow"));
    EXPECT_EQ(request->Progress(), 0.0f);
    ASSERT_TRUE(PumpUntil([&] { return request->ReceivedBytes() >= 1000; }));
    EXPECT_FALSE(request->IsDone());
    EXPECT_FLOAT_EQ(request->Progress(), 0.5f);

    gate_.Open();
    ASSERT_TRUE(PumpUntilDone(request));
    EXPECT_TRUE(request->Succeeded());
    EXPECT_FALSE(request->IsError());
    EXPECT_EQ(request->StatusCode(), 200);
    EXPECT_EQ(request->Progress(), 1.0f);
    EXPECT_EQ(request->Text(), Pattern(2000));
    EXPECT_EQ(std::string(request->Bytes().begin(), request->Bytes().end()), Pattern(2000));
    EXPECT_EQ(request->Header("Content-Length"), "2000");
    EXPECT_TRUE(request->Error().empty());
}

TEST_F(HttpTest, FailuresAreErrorsWithThePlatformText) {
    struct Case {
        std::string name;
        std::string url;
        long status;
        std::string errorPart;
    };
    const Case cases[] = {
        {"status 404", Url("/missing"), 404, "HTTP/1.1 404 Not Found"},
        {"dropped mid-body", Url("/drop"), 200, "transfer closed with 900 bytes remaining to read"},
        {"closed port", "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/", 0, "Couldn't connect to server"},
        {"missing file", "file://" + (folder_ / "absent.txt").string(), 0, "Couldn't open file"},
        {"protocol not allowed", "ftp://127.0.0.1/x", 0, "ftp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto request = Http::Get(c.url);
        ASSERT_TRUE(PumpUntilDone(request));
        EXPECT_TRUE(request->IsError());
        EXPECT_FALSE(request->Succeeded());
        EXPECT_EQ(request->StatusCode(), c.status);
        EXPECT_NE(request->Error().find(c.errorPart), std::string::npos) << request->Error();
        EXPECT_EQ(request->Progress(), 1.0f);
    }
}

// A server that never completes the handshake fails the request once the connect time-out has
// passed, with the platform's time-out text, instead of holding it for ever.
TEST_F(HttpTest, AConnectThatNeverCompletesFailsOnItsTimeOut) {
    FullBacklogPort port;
    HttpOptions options;
    options.connectTimeoutMs = 200;
    auto request = Http::Get("http://127.0.0.1:" + std::to_string(port.port()) + "/body", options);
    ASSERT_TRUE(PumpUntilDone(request));
    EXPECT_TRUE(request->IsError());
    EXPECT_EQ(request->StatusCode(), 0);
    // curl words the same time-out several ways, by which of its steps sees it first (a busy machine
    // pumps late): "Failed to connect … Timeout was reached", "Connection timeout after 200 ms",
    // "Connection timed out after 200 milliseconds".
    std::string error = request->Error();
    std::transform(error.begin(), error.end(), error.begin(), [](unsigned char c) { return std::tolower(c); });
    EXPECT_TRUE(error.find("timeout") != std::string::npos || error.find("timed out") != std::string::npos)
        << request->Error();
}

TEST_F(HttpTest, FileAddressReadsTheWholeFile) {
    const std::string bytes = std::string("beat\0map\xff", 9) + Pattern(3000);
    const fs::path path = folder_ / "song.json";
    std::ofstream(path, std::ios::binary) << bytes;

    auto request = Http::Get("file://" + path.string());
    ASSERT_TRUE(PumpUntilDone(request));
    EXPECT_TRUE(request->Succeeded()) << request->Error();
    EXPECT_EQ(request->Text(), bytes);
    EXPECT_EQ(request->Bytes().size(), bytes.size());
}

TEST_F(HttpTest, HeadersGoOutAndComeBackWithoutLetterCase) {
    auto request = Http::Get(Url("/headers"), {.headers = {{"X-Token", "abc123"}}});
    ASSERT_TRUE(PumpUntilDone(request));
    ASSERT_TRUE(request->Succeeded()) << request->Error();
    EXPECT_EQ(request->Text(), "abc123");
    for (const char* name : {"Content-Disposition", "content-disposition", "CONTENT-DISPOSITION"}) {
        EXPECT_TRUE(request->HasHeader(name)) << name;
        EXPECT_EQ(request->Header(name), "attachment; filename=\"song_01.mp3\"") << name;
    }
    EXPECT_FALSE(request->HasHeader("X-Absent"));
    EXPECT_EQ(request->Header("X-Absent"), "");
}

TEST_F(HttpTest, RedirectsAreFollowedUnlessTurnedOff) {
    auto followed = Http::Get(Url("/redirect"));
    auto kept = Http::Get(Url("/redirect"), {.followRedirects = false});
    ASSERT_TRUE(PumpUntilDone(followed));
    ASSERT_TRUE(PumpUntilDone(kept));
    EXPECT_EQ(followed->StatusCode(), 200);
    EXPECT_EQ(followed->Text(), "moved");
    EXPECT_FALSE(followed->HasHeader("Location"));  // only the final answer's headers
    EXPECT_EQ(kept->StatusCode(), 302);
    EXPECT_TRUE(kept->HasHeader("location"));
}

TEST_F(HttpTest, CancelEndsTheRequestWithoutItsCallback) {
    int calls = 0;
    auto request = Http::Get(Url("/hold"), {.onComplete = [&](HttpRequest&) { ++calls; }});
    for (int frame = 0; frame < 20; ++frame) Http::Pump();
    ASSERT_FALSE(request->IsDone());

    request->Cancel();
    EXPECT_TRUE(request->IsDone());
    EXPECT_TRUE(request->IsError());
    EXPECT_TRUE(request->IsCancelled());
    EXPECT_EQ(request->Error(), "Request cancelled");
    gate_.Open();
    for (int frame = 0; frame < 50; ++frame) Http::Pump();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Http::ActiveCount(), 0u);
}

TEST_F(HttpTest, CallbacksRunOnlyInsidePumpAndMayStartRequests) {
    bool insidePump = false;
    std::vector<std::string> calls;
    const auto record = [&](const std::string& name) {
        return [&, name](HttpRequest& request) {
            EXPECT_TRUE(insidePump) << name;
            calls.push_back(name + (request.Succeeded() ? " ok" : " failed"));
        };
    };
    // Both fail before any transfer starts, yet report through Pump like any other.
    Http::Download(Url("/body"), (folder_ / "no" / "such" / "folder.bin").string(), {.onComplete = record("download")});
    Http::Get("file://" + (folder_ / "absent").string(), {.onComplete = record("file")});
    // Dropped by its owner at once; the chained request is started from inside a callback.
    Http::Get(Url("/body"), {.onComplete = [&](HttpRequest& request) {
                  record("first")(request);
                  Http::Get(Url("/body?i=2"), {.onComplete = record("second")});
              }});
    EXPECT_TRUE(calls.empty());

    const auto pumpWatched = [&] {
        insidePump = true;
        Http::Pump();
        insidePump = false;
    };
    ASSERT_TRUE(PumpUntil([&] { return calls.size() == 4; }, pumpWatched));
    std::sort(calls.begin(), calls.end());
    EXPECT_EQ(calls, (std::vector<std::string>{"download failed", "file failed", "first ok", "second ok"}));
    EXPECT_EQ(Http::ActiveCount(), 0u);
}

TEST_F(HttpTest, ShutdownCancelsEveryRequest) {
    int calls = 0;
    std::vector<std::shared_ptr<HttpRequest>> requests;
    for (int i = 0; i < 5; ++i)
        requests.push_back(Http::Get(Url("/hold"), {.onComplete = [&](HttpRequest&) { ++calls; }}));
    for (int frame = 0; frame < 20; ++frame) Http::Pump();

    Http::Shutdown();
    for (const auto& request : requests) EXPECT_TRUE(request->IsCancelled());
    EXPECT_EQ(Http::ActiveCount(), 0u);
    gate_.Open();

    auto after = Http::Get(Url("/body?i=again"));
    ASSERT_TRUE(PumpUntilDone(after));
    EXPECT_EQ(after->Text(), "again");
    EXPECT_EQ(calls, 0);
}

TEST_F(HttpTest, ManyConcurrentRequestsEachGetTheirOwnAnswer) {
    std::vector<std::shared_ptr<HttpRequest>> requests;
    for (int i = 0; i < 40; ++i) requests.push_back(Http::Get(Url("/body?i=" + std::to_string(i))));
    ASSERT_TRUE(PumpUntil([&] { return Http::ActiveCount() == 0; }));
    for (int i = 0; i < 40; ++i) {
        EXPECT_TRUE(requests[i]->Succeeded()) << i << ": " << requests[i]->Error();
        EXPECT_EQ(requests[i]->Text(), std::to_string(i));
    }
}

TEST_F(HttpTest, DownloadLandsOnlyWhenWholeAndNotEmpty) {
    struct Case {
        std::string path;
        bool lands;
        std::string error;
    };
    const Case cases[] = {
        {"/body", true, ""},
        {"/drop", false, "transfer closed with 900 bytes remaining to read"},
        {"/empty", false, "Downloaded file is empty"},
        {"/missing", false, "HTTP/1.1 404 Not Found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const fs::path target = folder_ / "target.bin";
        fs::remove(target);
        auto request = Http::Download(Url(c.path), target.string());
        ASSERT_TRUE(PumpUntilDone(request));
        EXPECT_EQ(request->Succeeded(), c.lands);
        EXPECT_EQ(request->Error(), c.error);
        EXPECT_EQ(fs::exists(target), c.lands);
        EXPECT_FALSE(fs::exists(target.string() + ".download"));
        if (c.lands) {
            EXPECT_EQ(fs::file_size(target), 4000u);
        }
    }
}

// A finished download's file is flushed to the disk on the client's file thread: while the disk
// holds the flush, the game thread's pumps go on returning and the request is not done yet (its
// callback waits); once the flush is through, the file is in place and the callback runs once.
TEST_F(HttpTest, AFinishedDownloadIsFlushedOffTheGameThread) {
    static Gate* held = nullptr;
    static std::atomic<bool> flushing{false};
    Gate disk;
    held = &disk;
    flushing = false;
    HttpTransfer::beforeFileSync = [] {
        flushing = true;
        held->Wait();
    };
    // A failed expectation below still lets the file thread go, so the shutdown does not hang.
    struct Release {
        Gate& gate;
        ~Release() {
            gate.Open();
            HttpTransfer::beforeFileSync = nullptr;
        }
    } release{disk};
    const fs::path target = folder_ / "flushed.bin";
    int calls = 0;
    HttpOptions options;
    options.onComplete = [&](HttpRequest&) { ++calls; };
    auto request = Http::Download(Url("/body"), target.string(), std::move(options));
    for (int frame = 0; frame < 20000 && !flushing; ++frame) {
        Http::Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(flushing) << "the answer came in and its file went to the file thread";
    for (int frame = 0; frame < 50; ++frame) Http::Pump();  // would hang here if a pump waited on the disk
    EXPECT_FALSE(request->IsDone()) << "done only once the file is in place";
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(fs::exists(target));
    disk.Open();
    ASSERT_TRUE(PumpUntilDone(request));
    EXPECT_TRUE(request->Succeeded()) << request->Error();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(fs::file_size(target), 4000u);
}

TEST_F(HttpTest, ReachabilityFollowsTheLastOutsideTransferOrTheOverride) {
    // 0.0.0.0 is not a loopback name, yet Linux answers it on this machine.
    const std::string outsideOpen = "http://0.0.0.0:" + std::to_string(port_) + "/body?i=1";
    const std::string outsideClosed = "http://0.0.0.0:" + std::to_string(ClosedPort()) + "/";
    const std::string loopbackClosed = "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/";

    const auto run = [](const std::string& url) { ASSERT_TRUE(PumpUntilDone(Http::Get(url))); };
    run(outsideClosed);
    EXPECT_EQ(Http::Reachability(), NetworkReachability::NotReachable);
    run(outsideOpen);
    EXPECT_EQ(Http::Reachability(), NetworkReachability::ReachableViaLocalArea);
    run(loopbackClosed);
    EXPECT_EQ(Http::Reachability(), NetworkReachability::ReachableViaLocalArea);

    Http::SetReachabilityOverride(NetworkReachability::ReachableViaCarrier);
    run(outsideClosed);
    EXPECT_EQ(Http::Reachability(), NetworkReachability::ReachableViaCarrier);
    Http::SetReachabilityOverride(std::nullopt);
    EXPECT_EQ(Http::Reachability(), NetworkReachability::NotReachable);
    run(outsideOpen);
}

TEST_F(HttpTest, AFailedOutsideTransferCountsAsNoNetworkOnlyForAShortWhile) {
    const std::string outsideClosed = "http://0.0.0.0:" + std::to_string(ClosedPort()) + "/";
    ASSERT_TRUE(PumpUntilDone(Http::Get(outsideClosed)));
    const auto failed = std::chrono::steady_clock::now();
    const NetworkReachability atOnce = Http::Reachability();
    if (std::chrono::steady_clock::now() - failed < std::chrono::duration<double>(Http::kUnreachableHintSeconds / 2)) {
        EXPECT_EQ(atOnce, NetworkReachability::NotReachable);
    }
    // Past the hint the next caller tries again, though no other request got through meanwhile.
    std::this_thread::sleep_for(std::chrono::duration<double>(Http::kUnreachableHintSeconds + 0.2));
    EXPECT_EQ(Http::Reachability(), NetworkReachability::ReachableViaLocalArea);
}

TEST_F(HttpTest, BlockingGetRunsOnAWorkerThread) {
    std::shared_ptr<HttpRequest> request;
    bool called = false;
    std::thread worker([&] {
        request = Http::GetBlocking(Url("/body?i=worker"), {.onComplete = [&](HttpRequest&) { called = true; }});
    });
    worker.join();
    ASSERT_TRUE(request->IsDone());
    EXPECT_TRUE(request->Succeeded()) << request->Error();
    EXPECT_EQ(request->Text(), "worker");
    EXPECT_TRUE(called);
}

}  // namespace
}  // namespace Engine
