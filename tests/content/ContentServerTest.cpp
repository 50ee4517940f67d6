/*
 * Checks how a folder is served over HTTP at three levels: the path lookup alone, a server object
 * inside the test process, and the content tool run as a child. ServedFolder lays out the same
 * small tree for each test, with one file outside the served part that must be refused. Servers
 * meant to run start on port 0 and report the port they got, which the clients then use on
 * loopback. The later tests fill the server with slow raw-socket connections and check that an
 * ordinary request is still answered.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>

#include "content/ContentServer.h"
#include "content/TempFolder.h"
#include "content/ToolProcess.h"

using Tonvale::ContentTool::ContentServer;

namespace {

namespace fs = std::filesystem;

// served/ holds the files; secret.txt sits beside it, outside the served folder.
struct ServedFolder {
    TempFolder temp;
    // Built from temp, so it must stay declared after it: members are initialised in declaration
    // order.
    fs::path served = temp.Path() / "served";

    ServedFolder() {
        // The explicit length 7 keeps the zero byte and what follows it; without it the string
        // would end after OggS.
        temp.Write("served/song_1.ogg", std::string("OggS\0\x01\x02", 7));
        temp.Write("served/music/beat_1.json", R"({"Id":1})");
        temp.Write("secret.txt", "secret");
        // One link leads out of the served folder and the other stays inside, so a lookup that
        // refuses or follows every link fails a case. The writes above come first because they
        // create served/.
        fs::create_symlink(temp.Path() / "secret.txt", served / "escape.txt");
        fs::create_symlink(served / "song_1.ogg", served / "alias.ogg");
    }
};

TEST(ContentServerTest, ResolveKeepsRequestsInsideTheFolder) {
    ServedFolder folder;
    using Lookup = ContentServer::Lookup;
    struct Case {
        const char* path;
        Lookup lookup;
    };
    // A ".." part is refused even where the path would end up inside again, as in
    // /music/../song_1.ogg. A folder counts as not found, and a path without its leading slash is
    // refused.
    const std::vector<Case> cases = {
        {"/song_1.ogg", Lookup::Found},
        {"/music/beat_1.json", Lookup::Found},
        {"//song_1.ogg", Lookup::Found},
        {"/./song_1.ogg", Lookup::Found},
        {"/alias.ogg", Lookup::Found},
        {"/missing.ogg", Lookup::NotFound},
        {"/music", Lookup::NotFound},
        {"/", Lookup::NotFound},
        {"/../secret.txt", Lookup::Refused},
        {"/music/../../secret.txt", Lookup::Refused},
        {"/music/../song_1.ogg", Lookup::Refused},
        {"/escape.txt", Lookup::Refused},
        {"/..\\secret.txt", Lookup::Refused},
        {"song_1.ogg", Lookup::Refused},
    };
    for (const Case& c : cases) EXPECT_EQ(ContentServer::Resolve(folder.served, c.path).lookup, c.lookup) << c.path;
}

// Sends one request line as written, so no client rewrites the path first.
int RawStatus(int port, const std::string& target) {
    httplib::Client client("127.0.0.1", port);
    httplib::Request request;
    request.method = "GET";
    request.path = target;
    httplib::Result result = client.send(request);
    // No answer at all gives -1, which matches no HTTP status and so fails the comparison.
    return result ? result->status : -1;
}

TEST(ContentServerTest, ServeAnswersFilesRefusesEscapesAndLogs) {
    ServedFolder folder;
    std::string logPath = (folder.temp.Path() / "serve.log").string();
    // Port 0 lets the system pick a free port. The first line the tool prints ends in a colon and
    // that port, which is parsed below.
    ToolProcess::Running server = ToolProcess::Start({"serve", folder.served.string(), "--port", "0"}, logPath);
    ASSERT_GT(server.pid, 0);
    auto colon = server.firstLine.rfind(':');
    ASSERT_NE(colon, std::string::npos) << server.firstLine;
    int port = std::stoi(server.firstLine.substr(colon + 1));

    httplib::Client client("127.0.0.1", port);
    httplib::Result song = client.Get("/song_1.ogg");
    ASSERT_TRUE(song);
    EXPECT_EQ(song->status, 200);
    EXPECT_EQ(song->body, std::string("OggS\0\x01\x02", 7));
    httplib::Result beat = client.Get("/music/beat_1.json");
    ASSERT_TRUE(beat);
    EXPECT_EQ(beat->body, R"({"Id":1})");

    struct Case {
        const char* target;
        int status;
    };
    // The escaped forms must be refused after decoding: %2e is a dot and %2f a slash, so
    // /music/..%2f..%2fsecret.txt means /music/../../secret.txt.
    const std::vector<Case> cases = {
        {"/missing.ogg", 404},
        {"/../secret.txt", 403},
        {"/%2e%2e/secret.txt", 403},
        {"/%2E%2E%2Fsecret.txt", 403},
        {"/music/..%2f..%2fsecret.txt", 403},
        {"/escape.txt", 403},
    };
    for (const Case& c : cases) EXPECT_EQ(RawStatus(port, c.target), c.status) << c.target;
    // Stop waits for the child to exit, so nothing is still writing the log when it is read below.
    ToolProcess::Stop(server);

    std::ifstream log(logPath);
    std::stringstream lines;
    lines << log.rdbuf();
    EXPECT_NE(lines.str().find("GET /song_1.ogg -> 200"), std::string::npos) << lines.str();
    EXPECT_NE(lines.str().find("GET /missing.ogg -> 404"), std::string::npos) << lines.str();
}

TEST(ContentServerTest, InProcessServerStartsAndStops) {
    ServedFolder folder;
    ContentServer server(folder.served);
    int port = server.Start(0);
    ASSERT_GT(port, 0);
    httplib::Client client("127.0.0.1", port);
    httplib::Result result = client.Get("/music/beat_1.json");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
    // The browser build's page is served from here: isolated for its threads, readable from others.
    EXPECT_EQ(result->get_header_value("Cross-Origin-Opener-Policy"), "same-origin");
    EXPECT_EQ(result->get_header_value("Cross-Origin-Embedder-Policy"), "require-corp");
    EXPECT_EQ(result->get_header_value("Access-Control-Allow-Origin"), "*");
    httplib::Result missing = client.Get("/missing.wasm");
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->status, 404);
    // The isolation header must be on error answers too, not just on files that were found.
    EXPECT_EQ(missing->get_header_value("Cross-Origin-Embedder-Policy"), "require-corp");
    server.Stop();
}

TEST(ContentServerTest, ASecondServerOnAPortInUseIsRefusedWithAClearError) {
    ServedFolder folder;
    ContentServer first(folder.served);
    const int port = first.Start(0);
    ASSERT_GT(port, 0);
    EXPECT_TRUE(ContentServer::PortInUse(port));
    // Run returns once the child has ended, so this relies on the second server giving up; one
    // that managed to start would keep the test waiting.
    ToolProcess::Result second = ToolProcess::Run({"serve", folder.served.string(), "--port", std::to_string(port)});
    EXPECT_NE(second.exitCode, 0);
    EXPECT_NE(second.err.find("port " + std::to_string(port) + " on 127.0.0.1 is already in use"), std::string::npos)
        << second.err;
    // No address line may appear on standard output, since callers of serve take the port from it.
    EXPECT_EQ(second.out, "");
    first.Stop();
    EXPECT_FALSE(ContentServer::PortInUse(port));
}

// A connection that sends half a request line and then waits.
class HalfSentRequest {
public:
    explicit HalfSentRequest(int port) : sock_(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = ::connect(sock_, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
        // There is no blank line to end the headers, so the server has to go on waiting for the
        // rest. The send below leaves out the literal's closing zero byte.
        const char half[] = "GET /song_1.ogg HTTP/1.1\r\nHost: 127";
        // MSG_NOSIGNAL makes a send on a closed connection return an error instead of raising
        // SIGPIPE, which would end the whole test program.
        if (connected_) connected_ = ::send(sock_, half, sizeof(half) - 1, MSG_NOSIGNAL) > 0;
    }
    ~HalfSentRequest() { ::close(sock_); }
    // The destructor closes the socket, so a copy would close the same descriptor twice.
    HalfSentRequest(const HalfSentRequest&) = delete;
    HalfSentRequest& operator=(const HalfSentRequest&) = delete;
    bool Connected() const { return connected_; }

private:
    int sock_;
    bool connected_ = false;
};

TEST(ContentServerTest, IdleHalfSentRequestsDoNotKeepRealOnesWaiting) {
    ServedFolder folder;
    ContentServer server(folder.served);
    const int port = server.Start(0);
    ASSERT_GT(port, 0);
    // HalfSentRequest can be neither copied nor moved, so the vector holds pointers. They live
    // until the test ends, which keeps all 20 connections open during the real requests.
    std::vector<std::unique_ptr<HalfSentRequest>> idle;
    for (int i = 0; i < 20; ++i) {
        idle.push_back(std::make_unique<HalfSentRequest>(port));
        ASSERT_TRUE(idle.back()->Connected());
    }
    // The idle ones stay open; real requests are answered beside them (the client gives up
    // after 10 s, far past the server's idle time-out).
    for (int i = 0; i < 3; ++i) {
        httplib::Client client("127.0.0.1", port);
        client.set_connection_timeout(10);
        client.set_read_timeout(10);
        httplib::Result result = client.Get("/music/beat_1.json");
        ASSERT_TRUE(result) << "request " << i << ": " << httplib::to_string(result.error());
        EXPECT_EQ(result->status, 200);
    }
    server.Stop();
}

// Connections that send their request a byte at a time, each byte just inside the read time-out,
// from a thread of their own that stops once told to or after a bounded time.
class Tricklers {
public:
    Tricklers(int port, int count) {
        for (int i = 0; i < count; ++i) {
            sockets_.push_back(::socket(AF_INET, SOCK_STREAM, 0));
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_port = htons(static_cast<uint16_t>(port));
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            // The comparison is evaluated before the addition, so each successful connect adds
            // one.
            connected_ += ::connect(sockets_.back(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
        }
        // Started last, when sockets_ is complete, because Run reads it without any further
        // set-up.
        thread_ = std::thread([this] { Run(); });
    }
    // The flag is set under the mutex so that Run cannot miss it between testing it and going to
    // sleep. The join comes before the closes, so Run never touches a descriptor that has been
    // closed.
    ~Tricklers() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        thread_.join();
        for (int sock : sockets_) ::close(sock);
    }
    Tricklers(const Tricklers&) = delete;
    Tricklers& operator=(const Tricklers&) = delete;
    int Connected() const { return connected_; }

private:
    void Run() {
        const std::string request = "GET /song_1.ogg HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Padding: ";
        std::vector<bool> alive(sockets_.size(), true);
        // Held while sending and released only inside wait_for, so a stop request takes effect
        // between rounds.
        std::unique_lock lock(mutex_);
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        // Each round sends one byte per connection and then waits 500 ms. The 54 bytes of the
        // request text take about 27 s, after which x's lengthen the padding header; the headers
        // are never finished, and the 30 s limit ends the loop even if nobody stops it.
        for (size_t at = 0; !stop_ && std::chrono::steady_clock::now() < giveUp; ++at) {
            for (size_t i = 0; i < sockets_.size(); ++i) {
                if (!alive[i]) continue;
                const char byte = at < request.size() ? request[at] : 'x';
                char probe = 0;
                // A recv of 0 means the server closed its side. With nothing to read it returns -1
                // at once, which leaves the connection counted as alive.
                const bool closed = ::recv(sockets_[i], &probe, 1, MSG_DONTWAIT) == 0;
                // A connection the server has closed is left alone.
                if (closed || ::send(sockets_[i], &byte, 1, MSG_NOSIGNAL) != 1) alive[i] = false;
            }
            wake_.wait_for(lock, std::chrono::milliseconds(500), [this] { return stop_; });
        }
    }

    std::vector<int> sockets_;
    int connected_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable wake_;
    // Guarded by mutex_; written by the destructor and read by Run.
    bool stop_ = false;
};

// Many more trickling clients than the server has workers: each is cut once its request has
// taken longer than the deadline, and a real request, waiting behind them, is answered.
TEST(ContentServerTest, RequestsTricklingInCannotHoldEveryWorker) {
    ServedFolder folder;
    // Shorter than the served one, to keep the test short; still past the tricklers' byte spacing.
    ContentServer server(folder.served, std::chrono::milliseconds(1500));
    const int port = server.Start(0);
    ASSERT_GT(port, 0);
    const int count = ContentServer::kWorkers * 3;
    Tricklers tricklers(port, count);
    ASSERT_EQ(tricklers.Connected(), count);
    httplib::Client client("127.0.0.1", port);
    client.set_connection_timeout(20);
    // Shorter than the 30 s for which the tricklers keep sending, so an answer that came only
    // after they gave up would be too late to pass.
    client.set_read_timeout(20);
    httplib::Result result = client.Get("/music/beat_1.json");
    ASSERT_TRUE(result) << httplib::to_string(result.error());
    EXPECT_EQ(result->status, 200);
    EXPECT_EQ(result->body, R"({"Id":1})");
    // Shows that slow connections really were cut, and that the request did not just happen to
    // find a free worker.
    EXPECT_GT(server.Dropped(), 0);
    server.Stop();
}

}  // namespace
