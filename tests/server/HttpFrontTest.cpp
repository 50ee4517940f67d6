// The server's HTTP front on raw sockets: many connections at once, keep-alive, pipelined
// requests answered in order, malformed and oversized requests, a slow client that holds back
// nobody else, idle connections dropped, and a stop that lets answers under way go out.
#include <atomic>
#include <chrono>
#include <memory>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "content/TempFolder.h"
#include "server/BoardStore.h"
#include "server/HttpFront.h"
#include "server/LeaderboardClient.h"
#include "server/LeaderboardServer.h"

namespace {

using namespace Tonvale::Leaderboard::Server;
using LeaderboardClient::Query;

// An upper limit, not a delay: a read returns as soon as bytes arrive, so the full wait is spent
// only when something expected does not come.
constexpr int kWaitMs = 10000;  // generous: a loaded two-core machine

// One answer as it came off the wire.
struct Wire {
    // 0 means that no answer came, since no HTTP status has that value.
    int status = 0;
    std::string head;
    std::string body;
};

// A plain TCP connection to the server, read with a time-out.
class Raw {
public:
    // receiveBuffer: a small one plays a client that reads slowly.
    explicit Raw(int port, int receiveBuffer = 0) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        // Set before connecting, because the window that TCP offers the server is settled as the
        // connection is made.
        if (receiveBuffer > 0) ::setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // A constructor has no result to give, so the outcome is kept for Connected(), which the
        // tests assert before they rely on the connection.
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~Raw() { ::close(fd_); }
    // A copy would close the same descriptor a second time.
    Raw(const Raw&) = delete;
    Raw& operator=(const Raw&) = delete;

    bool Connected() const { return connected_; }
    // Blocks while the socket's buffers are full. MSG_NOSIGNAL turns writing to a closed
    // connection into a false result; otherwise SIGPIPE would end the whole test process.
    bool Send(const std::string& bytes) {
        return ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
    }
    // The next answer, or status 0 when the connection closed or nothing came in time. The
    // answer to a HEAD request has no body, whatever its length says.
    Wire Next(int waitMs = kWaitMs, bool head = false) {
        Wire wire;
        size_t headEnd = std::string::npos;
        size_t length = 0;
        while (true) {
            // The search stops once the blank line is found, so the length is worked out once per
            // answer while the body is still coming in.
            if (headEnd == std::string::npos && (headEnd = buffer_.find("\r\n\r\n")) != std::string::npos) {
                headEnd += 4;
                wire.head = buffer_.substr(0, headEnd);
                const size_t at = wire.head.find("Content-Length: ");
                // 16 is the length of "Content-Length: ". An answer without that header is taken
                // to have no body, and a HEAD answer too: waiting for its stated length would use
                // up the next answer's bytes.
                length = at == std::string::npos || head ? 0 : std::stoul(wire.head.substr(at + 16));
            }
            if (headEnd != std::string::npos && buffer_.size() >= headEnd + length) {
                // The status line starts with "HTTP/1.1 ", nine characters, and the three digits
                // follow.
                wire.status = std::stoi(wire.head.substr(9, 3));
                wire.body = buffer_.substr(headEnd, length);
                buffer_.erase(0, headEnd + length);
                return wire;
            }
            if (!Fill(waitMs)) return Wire{};
        }
    }
    // Whether the server closed the connection (read end) within the wait.
    bool ClosedWithin(int waitMs) {
        while (Fill(waitMs)) buffer_.clear();
        return closed_;
    }

private:
    bool Fill(int waitMs) {
        pollfd p{fd_, POLLIN, 0};
        // Time running out is not a close, so closed_ stays as it was and a later call can try
        // again.
        if (::poll(&p, 1, waitMs) <= 0) return false;
        char chunk[16384];
        const ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
        // 0 is an orderly end of the stream and a negative result an error such as a reset. Both
        // count as closed.
        if (n <= 0) {
            closed_ = true;
            return false;
        }
        buffer_.append(chunk, static_cast<size_t>(n));
        return true;
    }

    int fd_ = -1;
    bool connected_ = false;
    bool closed_ = false;
    std::string buffer_;
};

// The extra header lines must each end in a line break of their own, because the blank line that
// ends the head follows them directly.
std::string Get(const std::string& target, const std::string& extra = "") {
    return "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + extra + "\r\n";
}

// The path and query of a request the server accepts. With a score of 0 for a device that is
// already stored, it leaves the best as it is.
std::string Signed(const std::string& request, const std::string& device, int score = 100) {
    Query query;
    query.device = device;
    query.score = std::to_string(score);
    return "/" + request + "?" + LeaderboardClient::QueryText(query);
}

// A complete server on a SQLite file, with default flood rules, so that hundreds of requests from
// the one loopback address are not refused for their number.
class HttpFrontTest : public testing::Test {
protected:
    void SetUp() override { Start(2); }

    // Called again by a test that needs another number of workers. The store is opened once and
    // kept, and the old server is gone before the new one is made.
    void Start(int workers) {
        server_.reset();
        std::string error;
        if (!store_) store_ = OpenStore("sqlite:" + (folder_.Path() / "board.db").string(), error);
        ASSERT_TRUE(store_) << error;
        server_ = std::make_unique<LeaderboardServer>(*store_, RequestRules{BB_TEST_LEADERBOARD_KEY, 1000000},
                                                      FloodRules{});
        // The number of workers has to be set before Start.
        server_->SetWorkers(workers);
        port_ = server_->Bind("127.0.0.1", 0);
        ASSERT_NE(port_, 0);
        ASSERT_TRUE(server_->Start());
    }

    TempFolder folder_;
    std::unique_ptr<BoardStore> store_;
    std::unique_ptr<LeaderboardServer> server_;
    int port_ = 0;
};

TEST(HttpParse, RequestHeads) {
    struct Case {
        const char* label;
        const char* head;
        bool ok;
        bool keepAlive;
        std::int64_t body;
        bool chunked;
    };
    // Header names and Connection values match in any letter case, and "Keep-Alive" is found in a
    // list after another entry. Repeated lengths are accepted only when they agree: with 3 and 4
    // it would be unclear where the next request begins.
    const Case cases[] = {
        {"HTTP/1.1 keeps", "GET /a HTTP/1.1\r\nHost: x\r\n\r\n", true, true, 0, false},
        {"HTTP/1.1 asked to close", "GET /a HTTP/1.1\r\nConnection: Close\r\n\r\n", true, false, 0, false},
        {"HTTP/1.0 closes", "GET /a HTTP/1.0\r\n\r\n", true, false, 0, false},
        {"HTTP/1.0 asked to keep", "GET /a HTTP/1.0\r\nconnection: foo, Keep-Alive\r\n\r\n", true, true, 0, false},
        {"bare line feeds", "GET /a HTTP/1.1\nHost: x\n\n", true, true, 0, false},
        {"a body's length", "GET /a HTTP/1.1\r\nContent-Length: 12\r\n\r\n", true, true, 12, false},
        {"the same length twice", "GET /a HTTP/1.1\r\nContent-Length: 3\r\nContent-Length: 3\r\n\r\n", true, true, 3,
         false},
        {"two lengths", "GET /a HTTP/1.1\r\nContent-Length: 3\r\nContent-Length: 4\r\n\r\n", false, true, 0, false},
        {"a length that is not a number", "GET /a HTTP/1.1\r\nContent-Length: -1\r\n\r\n", false, true, 0, false},
        {"chunked", "GET /a HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n", true, true, 0, true},
        {"HTTP/2", "GET /a HTTP/2\r\n\r\n", false, true, 0, false},
        {"no version", "GET /a\r\n\r\n", false, true, 0, false},
        {"a blank in the target", "GET /a b HTTP/1.1\r\n\r\n", false, true, 0, false},
        {"a header without a colon", "GET /a HTTP/1.1\r\nHost\r\n\r\n", false, true, 0, false},
        {"a folded header line", "GET /a HTTP/1.1\r\nX: a\r\n b\r\n\r\n", false, true, 0, false},
        {"a blank before the colon", "GET /a HTTP/1.1\r\nHost : x\r\n\r\n", false, true, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        HttpRequest request;
        bool keepAlive = false;
        bool chunked = false;
        // Starts at a value that no case expects, so a parser that left it unset would fail even
        // where the body's length is 0.
        std::int64_t body = -1;
        ASSERT_EQ(ParseRequestHead(c.head, request, keepAlive, body, chunked), c.ok);
        // For a refused head only the result counts; the other columns of such a case are fillers.
        if (!c.ok) continue;
        EXPECT_EQ(keepAlive, c.keepAlive);
        EXPECT_EQ(body, c.body);
        EXPECT_EQ(chunked, c.chunked);
        EXPECT_EQ(request.method, "GET");
        EXPECT_EQ(request.path, "/a");
    }
}

TEST(HttpParse, TargetsAndQueries) {
    HttpRequest request;
    bool keepAlive = false;
    bool chunked = false;
    std::int64_t body = 0;
    // In the path, %63 is "c". In the query, "+" becomes a blank and %C3%A9 the two bytes of one
    // letter. The empty piece between "&&" and the nameless "=x" are dropped, "flag" and "os" get
    // empty values, the second "name" is kept beside the first, and the broken escapes in "%zz%4"
    // stay as written.
    ASSERT_TRUE(ParseRequestHead(
        "GET /top%63ore?name=An+n%C3%A9&score=1&&=x&flag&name=%zz%4&os HTTP/1.1\r\nX-Forwarded-For: 1.2.3.4\r\n\r\n",
        request, keepAlive, body, chunked));
    EXPECT_EQ(request.path, "/topcore");
    const QueryParams expected = {
        {"name", "An n\xC3\xA9"}, {"score", "1"}, {"flag", ""}, {"name", "%zz%4"}, {"os", ""}};
    EXPECT_EQ(request.params, expected);
    // Must stop the test when the header is not found, as the next line dereferences the pointer.
    // The lookup ignores letter case.
    ASSERT_NE(request.Header("x-forwarded-for"), nullptr);
    EXPECT_EQ(*request.Header("X-FORWARDED-FOR"), "1.2.3.4");
    EXPECT_EQ(request.Header("Host"), nullptr);
    // With false a plus sign stays a plus sign. %2B is decoded to one as well, and the lone % at
    // the end is kept.
    EXPECT_EQ(PercentDecode("a+b%2B%", false), "a+b+%");
}

TEST_F(HttpFrontTest, ManyConnectionsAtOnceAreEachAnswered) {
    constexpr int kConnections = 200;
    std::vector<std::unique_ptr<Raw>> clients;
    // All 200 connections are open before the first request goes out, and all requests are out
    // before the first answer is read, so two workers have to hold them all at the same time.
    for (int i = 0; i < kConnections; ++i) {
        clients.push_back(std::make_unique<Raw>(port_));
        ASSERT_TRUE(clients.back()->Connected()) << i;
    }
    for (int i = 0; i < kConnections; ++i)
        ASSERT_TRUE(clients[i]->Send(Get(Signed("usercore", "c" + std::to_string(i)))));
    for (int i = 0; i < kConnections; ++i) {
        const Wire answer = clients[i]->Next();
        ASSERT_EQ(answer.status, 200) << i;
        EXPECT_NE(answer.body.find("\"total\""), std::string::npos) << i;
    }
    EXPECT_EQ(store_->Total("1"), kConnections);
}

TEST_F(HttpFrontTest, AKeptAliveConnectionCarriesRequestAfterRequest) {
    Raw client(port_);
    ASSERT_TRUE(client.Connected());
    // The score goes up by one with each request, so every answer must show the newest best; a
    // repeated earlier answer would not match.
    for (int i = 0; i < 50; ++i) {
        ASSERT_TRUE(client.Send(Get(Signed("topcore", "k", 100 + i))));
        const Wire answer = client.Next();
        ASSERT_EQ(answer.status, 200) << i;
        EXPECT_NE(answer.head.find("Connection: keep-alive"), std::string::npos);
        EXPECT_NE(answer.head.find("Access-Control-Allow-Origin: *"), std::string::npos);
        EXPECT_NE(answer.body.find("\"score\":" + std::to_string(100 + i)), std::string::npos) << answer.body;
    }
}

// Requests sent in one write, answers in the same order, whatever each one is; the request that
// asks to close is the last one answered.
TEST_F(HttpFrontTest, PipelinedRequestsAreAnsweredInOrder) {
    Raw client(port_);
    ASSERT_TRUE(client.Connected());
    // Errors stand between valid requests because a 404 or 400 must not close the connection or
    // shift the order. The five bytes "abcde" are a body that has to be skipped, or they would
    // become the start of the next request. The last entry expects status 0: no answer.
    const std::vector<std::pair<std::string, int>> sent = {
        {Get(Signed("usercore", "p", 300)), 200},
        {Get("/othercore"), 404},
        {Get("/topcore?deviceid=p"), 400},
        {"HEAD " + Signed("usercore", "p", 0) + " HTTP/1.1\r\n\r\n", 200},
        {Get(Signed("usercore", "p", 0), "Content-Length: 5\r\n") + "abcde", 200},
        {Get(Signed("topcore", "p", 0), "Connection: close\r\n"), 200},
        {Get(Signed("usercore", "never", 0)), 0},
    };
    std::string all;
    for (const auto& [request, status] : sent) all += request;
    ASSERT_TRUE(client.Send(all));
    std::string firstBody;
    for (size_t i = 0; i < sent.size(); ++i) {
        // Entry 6 must get nothing, so a short wait is enough for it. Entry 3 is the HEAD request,
        // whose stated length Next must not wait for.
        const Wire answer = client.Next(i == 6 ? 1000 : kWaitMs, i == 3);
        EXPECT_EQ(answer.status, sent[i].second) << i;
        // Kept to compare with the HEAD answer: the same device sends a score of 0 there, so its
        // best is still 300 and the body would be equally long.
        if (i == 0) firstBody = answer.body;
        if (i == 3) {
            EXPECT_NE(answer.head.find("Content-Length: " + std::to_string(firstBody.size())), std::string::npos)
                << "HEAD: the length a GET would carry, and no body" << answer.head;
        }
    }
    EXPECT_NE(firstBody.find("\"score\":300"), std::string::npos) << firstBody;
    EXPECT_TRUE(client.ClosedWithin(kWaitMs));
    EXPECT_EQ(store_->Total("1"), 1) << "nothing after the close was read";
}

TEST_F(HttpFrontTest, BrokenRequestsAreRefusedAndTheConnectionClosed) {
    struct Case {
        const char* label;
        std::string bytes;
        int status;
    };
    const std::string longTarget = "/topcore?name=" + std::string(20000, 'x');
    // The body that is too large is never sent: its stated length alone brings the refusal. The
    // two oversized heads differ in where they grow, in the request line for 414 and in the header
    // lines for 431.
    const std::vector<Case> cases = {
        {"not HTTP", "HELLO\r\n\r\n", 400},
        {"a chunked body", Get("/topcore", "Transfer-Encoding: chunked\r\n") + "0\r\n\r\n", 501},
        {"a body too large", Get("/topcore", "Content-Length: 10000000\r\n"), 413},
        {"a target too long", "GET " + longTarget + " HTTP/1.1\r\n\r\n", 414},
        {"headers too large",
         "GET /topcore HTTP/1.1\r\n" + std::string(400, 'a') + ": b\r\n" + std::string(20000, 'h') + ": b\r\n\r\n",
         431},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A new connection for every case, because each refusal closes the one it came on.
        Raw client(port_);
        ASSERT_TRUE(client.Connected());
        ASSERT_TRUE(client.Send(c.bytes));
        const Wire answer = client.Next();
        EXPECT_EQ(answer.status, c.status);
        EXPECT_NE(answer.head.find("Connection: close"), std::string::npos);
        EXPECT_TRUE(client.ClosedWithin(kWaitMs));
    }
}

// One thread serves everyone here: a client that sends half a request, and one that pipelines
// requests without ever reading the answers, leave the others served.
TEST_F(HttpFrontTest, ASlowClientHoldsBackNobodyElse) {
    // Replaces the two workers from SetUp with one, so that a blocked worker could not be hidden
    // by the other.
    Start(1);
    Raw half(port_);
    ASSERT_TRUE(half.Send("GET /topcore?deviceid=slow&sc"));
    // With so small a receive buffer the unread answers soon back up to the server.
    Raw greedy(port_, 4096);
    std::string many;
    for (int i = 0; i < 400; ++i) many += Get(Signed("topcore", "greedy", 0));
    // On its own thread because Send blocks: 20 writes of 400 requests are far more than the
    // buffers take while no answer is read.
    std::thread flood([&] {
        // Blocks once the socket's buffers are full: the server stopped reading it.
        for (int i = 0; i < 20; ++i) greedy.Send(many);
    });
    for (int i = 0; i < 5; ++i) {
        Raw other(port_);
        ASSERT_TRUE(other.Send(Get(Signed("usercore", "other" + std::to_string(i)))));
        EXPECT_EQ(other.Next().status, 200) << i;
    }
    // Completes the parameter name "score". The query still lacks other parameters, so 400 is the
    // right answer, and it shows that the first half was kept in the meantime.
    ASSERT_TRUE(half.Send("ore=1 HTTP/1.1\r\n\r\n"));
    EXPECT_EQ(half.Next().status, 400) << "the half request, finished, is answered";
    server_->Stop();  // drops the greedy client, which unblocks its sender
    // Only after the stop: before it, the sender could still be blocked and the join would not
    // return.
    flood.join();
}

// Answers a client does not take stop the reading of its requests, so what waits for it stays
// bounded; once it reads, every answer comes, in order.
TEST(HttpFrontAlone, AClientThatDoesNotReadIsNotReadEither) {
    constexpr int kRequests = 400;
    struct Echo final : HttpHandler {
        // Points to one counter shared by all handlers, as the factory below makes a new handler
        // on each call.
        std::atomic<int>* handled;
        void Handle(std::span<HttpExchange> exchanges) override {
            for (HttpExchange& e : exchanges) {
                // The request's number followed by 100,000 dots: one answer alone is above the
                // 65,536 bytes allowed to wait, and the number shows later which request it
                // belongs to.
                e.response = {200, e.request->params.find("i")->second + std::string(100000, '.'), "text/plain"};
                ++*handled;
            }
        }
    };
    std::atomic<int> handled = 0;
    HttpFront::Settings settings;
    settings.maxPendingOutput = 65536;
    HttpFront front(settings, [&](int) {
        auto echo = std::make_unique<Echo>();
        echo->handled = &handled;
        return echo;
    });
    const int port = front.Bind("127.0.0.1", 0);
    ASSERT_NE(port, 0);
    ASSERT_TRUE(front.Start());
    Raw client(port, 4096);
    std::string all;
    for (int i = 0; i < kRequests; ++i) all += Get("/?i=" + std::to_string(i));
    // The 400 requests are short enough together to fit in the socket buffers, so this returns
    // even though the server stops reading.
    ASSERT_TRUE(client.Send(all));
    // Waits until the count has stood still for 300 ms, which means that the server has stopped
    // taking requests. Starting from -1 makes sure that it sleeps at least once.
    for (int last = -1; last != handled.load();) {
        last = handled.load();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    EXPECT_LT(handled.load(), kRequests / 2) << "the requests were read on while no answer was taken";
    for (int i = 0; i < kRequests; ++i) {
        const Wire answer = client.Next();
        ASSERT_EQ(answer.status, 200) << i;
        // The text before the first dot is the request's number, so a lost, repeated or swapped
        // answer shows up here.
        ASSERT_EQ(answer.body.substr(0, answer.body.find('.')), std::to_string(i));
    }
    EXPECT_EQ(handled.load(), kRequests);
}

TEST_F(HttpFrontTest, AnIdleConnectionIsClosedAfterTheReadTimeOut) {
    Raw idle(port_);
    ASSERT_TRUE(idle.Connected());
    Raw trickle(port_);
    // An unfinished request must not keep the connection open any longer than silence does.
    ASSERT_TRUE(trickle.Send("GET /top"));
    // The extra wait leaves room for a busy machine, as the close comes some time after the
    // time-out and not exactly on it.
    EXPECT_TRUE(idle.ClosedWithin(LeaderboardServer::kReadTimeoutMs + kWaitMs));
    EXPECT_TRUE(trickle.ClosedWithin(LeaderboardServer::kReadTimeoutMs + kWaitMs)) << "a request sent too slowly";
}

TEST_F(HttpFrontTest, StopAnswersWhatWasTakenAndClosesTheRest) {
    Raw idle(port_);
    Raw served(port_);
    ASSERT_TRUE(served.Send(Get(Signed("usercore", "s"))));
    // The answer has been read before the stop, so this connection is idle but used, while the
    // other has never sent anything.
    ASSERT_EQ(served.Next().status, 200);
    server_->Stop();
    EXPECT_TRUE(idle.ClosedWithin(kWaitMs));
    EXPECT_TRUE(served.ClosedWithin(kWaitMs));
    Raw late(port_);
    // The connection may be refused, break while sending or stay without an answer; each of these
    // is fine. Only a real answer fails the test.
    EXPECT_FALSE(late.Connected() && late.Send(Get(Signed("usercore", "late"))) && late.Next(1000).status != 0)
        << "nothing is served after the stop";
    EXPECT_EQ(store_->Total("1"), 1);
}

}  // namespace
