#pragma once
// An event-driven HTTP/1.1 front: a few threads, each with its own epoll set and its own
// connections, none shared. A thread reads what its connections sent, hands every complete
// request of that round to its own handler at once (so a store can send them together), and
// writes the answers back in each connection's order. Keep-alive and pipelined requests are
// served; a connection that does not read its answers stops being read, so a slow client holds
// back only itself.
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace Tonvale::Leaderboard::Server {

using QueryParams = std::multimap<std::string, std::string>;

struct HttpRequest {
    std::string method;  // "GET", "HEAD", ...
    std::string path;    // percent-decoded, without the query
    QueryParams params;  // the query, percent-decoded ('+' is a blank)
    std::vector<std::pair<std::string, std::string>> headers;
    std::string remoteAddr;  // the peer's address as text

    // The first header of that name (names match without regard to letter case).
    const std::string* Header(std::string_view name) const;
};

struct HttpResponse {
    int status = 404;
    std::string body;
    std::string contentType;  // empty with an empty body
};

struct HttpExchange {
    const HttpRequest* request = nullptr;
    HttpResponse response;
};

// One per front thread, used by that thread alone.
class HttpHandler {
public:
    virtual ~HttpHandler() = default;
    // Answers every exchange of the round; they come in each connection's order.
    virtual void Handle(std::span<HttpExchange> exchanges) = 0;
};

class HttpFront {
public:
    struct Settings {
        int threads = 1;
        int listenBacklog = 1024;
        int idleTimeoutMs = 2000;    // a kept-alive connection with nothing sent, or a request sent too slowly
        int writeTimeoutMs = 10000;  // answers that the client does not take
        int stopGraceMs = 2000;      // on Stop, how long answers under way may take to go out
        size_t maxHeadBytes = 16384;
        size_t maxBodyBytes = 65536;           // a body is read past, never used
        size_t maxPendingOutput = 262144;      // answers a connection has not taken before it stops being read
        std::string extraHeaders;              // "Name: value\r\n" lines on every answer
        std::string threadName = "http-loop";  // threads are named this, '-' and their number (15 bytes at most)
    };
    using HandlerFactory = std::function<std::unique_ptr<HttpHandler>(int thread)>;

    HttpFront(Settings settings, HandlerFactory factory);
    ~HttpFront();
    HttpFront(const HttpFront&) = delete;
    HttpFront& operator=(const HttpFront&) = delete;

    // Binds address:port (0 picks a free port) and listens. Returns the bound port, or 0.
    int Bind(const std::string& address, int port);
    // Starts the threads, each with its handler. False when nothing could be started.
    bool Start();
    // Stops accepting and reading; answers already made go out (within the grace); joins.
    void Stop();

    // Bytes of a request head before it is refused (431).
    size_t MaxHeadBytes() const { return settings_.maxHeadBytes; }

private:
    class Loop;

    Settings settings_;
    HandlerFactory factory_;
    int listenFd_ = -1;
    int stopFd_ = -1;  // an eventfd every loop watches
    std::vector<std::unique_ptr<Loop>> loops_;
    std::vector<std::thread> threads_;
};

// Parses one request head (request line and header lines, up to the blank line). False when it
// is not HTTP/1.x; keepAlive says whether the connection may carry another request after it.
bool ParseRequestHead(std::string_view head, HttpRequest& request, bool& keepAlive, std::int64_t& bodyBytes,
                      bool& chunked);
// The query's pairs, percent-decoded, '+' read as a blank; a pair without '=' has an empty value.
void ParseQuery(std::string_view query, QueryParams& params);
std::string PercentDecode(std::string_view text, bool plusIsBlank);

}  // namespace Tonvale::Leaderboard::Server
