#pragma once
// The HTTP side: GET "/topcore", "/rangecore" and "/usercore" with the game's query, each one a
// submission and a read. Refusals are a status and {"error": "..."}, with nothing stored. Every
// request is logged as "GET <path> -> <status>": the path only, as the query carries the token.
#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "server/BoardStore.h"
#include "server/RateLimiter.h"
#include "server/RequestCheck.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace Tonvale::Leaderboard::Server {

// What holds a flood back beyond a request's own rules. The token proves little (its key ships in
// every copy of the game), so these limit what one sender can do, whatever device ids it sends.
struct FloodRules {
    int devicePerSecond = 0;          // requests per device id per second; 0 = no limit
    int addressPerMinute = 0;         // requests per client address per minute; 0 = no limit
    std::string forwardedHeader;      // empty: the address is the peer's; else the last entry of this
                                      // header (only behind a proxy that writes it, and reached only so)
    double maxLandingsPerSecond = 0;  // plausibility: how fast a best may rise (MostGameRise); 0 = off
};

class LeaderboardServer {
public:
    // A worker serves one connection for as long as it is kept alive: more workers than the
    // clients a copy expects at once, or the rest queue behind them.
    static constexpr int kWorkers = 128;
    static constexpr size_t kKeepAliveRequests = 1000;
    static constexpr int kListenBacklog = 1024;
    static constexpr time_t kReadTimeoutSeconds = 2;
    static constexpr time_t kWriteTimeoutSeconds = 10;

    // clock: whole seconds of the server's wall clock (the limits' windows, the plausibility rule).
    LeaderboardServer(BoardStore& store, RequestRules rules, FloodRules flood, RateLimiter::Clock clock = {});
    LeaderboardServer(BoardStore& store, RequestRules rules, int ratePerSecond, RateLimiter::Clock clock = {})
        : LeaderboardServer(store, std::move(rules), FloodRules{.devicePerSecond = ratePerSecond}, std::move(clock)) {}
    ~LeaderboardServer();
    LeaderboardServer(const LeaderboardServer&) = delete;
    LeaderboardServer& operator=(const LeaderboardServer&) = delete;

    // Binds address:port (0 picks a free port). Returns the bound port, or 0 on failure.
    int Bind(const std::string& address, int port);
    // Serves on a background thread; returns once connections are accepted.
    bool Start();
    // Stops accepting, lets the requests under way finish, and joins.
    void Stop();

private:
    void Answer(View view, const httplib::Request& request, httplib::Response& response);
    // The sender's address: the peer's, or the configured forwarding header's last entry.
    std::string ClientAddress(const httplib::Request& request) const;

    BoardStore& store_;
    RequestRules rules_;
    FloodRules flood_;
    RateLimiter::Clock clock_;
    RateLimiter limiter_;
    RateLimiter addressLimiter_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    std::atomic<bool> loopEnded_ = false;
    int listenSocket_ = -1;
};

}  // namespace Tonvale::Leaderboard::Server
