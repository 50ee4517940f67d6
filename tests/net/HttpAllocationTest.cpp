// A transfer whose answer arrives and ends while a frame of play is counted allocates nothing on the
// game thread: everything of ours that curl calls back into, and the end of the transfer, works in
// room taken when the request was started.
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "LoopbackListener.h"
#include "platform/core/AllocationCount.h"
#include "platform/net/Http.h"
#include "platform/net/HttpRequest.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

// Answers every connection with one prepared reply. Plain sockets, so that the serving thread
// allocates nothing while the game thread's allocations are counted (the count is process-wide).
class CannedServer {
public:
    explicit CannedServer(std::string reply) : reply_(std::move(reply)) {
        listener_ = ListenOnLoopback(4, port_);
        thread_ = std::thread([this] { Serve(); });
    }
    ~CannedServer() {
        ::shutdown(listener_, SHUT_RDWR);  // wakes the accept
        thread_.join();
        ::close(listener_);
    }
    CannedServer(const CannedServer&) = delete;
    CannedServer& operator=(const CannedServer&) = delete;
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/file"; }

private:
    void Serve() {
        while (true) {
            const int client = ::accept(listener_, nullptr, nullptr);
            if (client < 0) return;
            // The request ends with an empty line; a GET has no body.
            std::array<char, 4096> request{};
            size_t received = 0;
            while (received < request.size()) {
                const ssize_t got = ::recv(client, request.data() + received, request.size() - received, 0);
                if (got <= 0) break;
                received += static_cast<size_t>(got);
                if (std::string_view(request.data(), received).find("\r\n\r\n") != std::string_view::npos) break;
            }
            (void)!::send(client, reply_.data(), reply_.size(), MSG_NOSIGNAL);
            ::close(client);
        }
    }

    std::string reply_;
    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
};

std::string Reply(const std::string& statusLine, const std::string& body) {
    // Headers longer than a short string's inline room, more of them than a small vector holds.
    std::string reply = statusLine + "\r\n";
    reply += "Content-Type: application/octet-stream; charset=binary\r\n";
    reply += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    for (int i = 0; i < 12; ++i) {
        reply += "X-Catalogue-Entry-" + std::to_string(i) + ": a value long enough to need its own room\r\n";
    }
    reply += "Connection: close\r\n\r\n";
    return reply + body;
}

struct Case {
    const char* name;
    const char* statusLine;
    bool download;  // into a file, else in memory
    bool succeeds;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class HttpAllocationTest : public ::testing::TestWithParam<Case> {
protected:
    void TearDown() override {
        Http::Shutdown();
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    fs::path folder_ = fs::temp_directory_path() / ("bb_http_alloc_" + std::to_string(::getpid()));
};

TEST_P(HttpAllocationTest, TheAnswerArrivingAndEndingAllocatesNothing) {
    const Case& c = GetParam();
    const std::string body(3000, 'b');
    CannedServer server(Reply(c.statusLine, body));
    fs::create_directories(folder_);
    const std::string destination = (folder_ / "a_catalogue_file_with_a_long_name.txt").string();

    HttpOptions options;
    options.expectedBytes = body.size();
    std::shared_ptr<HttpRequest> request = c.download ? Http::Download(server.Url(), destination, std::move(options))
                                                      : Http::Get(server.Url(), std::move(options));
    // Counting starts once the request is in flight: its start is not a frame of play.
    const int64_t before = HeapAllocations();
    for (int frame = 0; frame < 10000 && !request->IsDone(); ++frame) {
        Http::Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const int64_t allocations = HeapAllocations() - before;
    ASSERT_TRUE(request->IsDone());
    EXPECT_EQ(allocations, 0);

    // What callers read afterwards is unchanged.
    EXPECT_EQ(request->Succeeded(), c.succeeds) << request->Error();
    EXPECT_EQ(request->Header("content-type"), "application/octet-stream; charset=binary");
    EXPECT_EQ(request->Header("X-CATALOGUE-ENTRY-11"), "a value long enough to need its own room");
    EXPECT_EQ(request->Headers().size(), 15u);
    if (!c.succeeds) {
        EXPECT_EQ(request->Error(), c.statusLine);
    } else if (c.download) {
        std::ifstream file(destination, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), body);
    } else {
        EXPECT_EQ(request->Text(), body);
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, HttpAllocationTest,
                         ::testing::Values(Case{"download", "HTTP/1.1 200 OK", true, true},
                                           Case{"in_memory", "HTTP/1.1 200 OK", false, true},
                                           Case{"refused_download", "HTTP/1.1 404 Not Found", true, false},
                                           Case{"refused_in_memory", "HTTP/1.1 503 Service Unavailable", false, false}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace Engine
