#pragma once
// The HTTP side: GET "/topcore", "/rangecore" and "/usercore" with the game's query, each one a
// submission and a read. Refusals are a status and {"error": "..."}, with nothing stored. Every
// request is logged as "GET <path> -> <status>": the path only, as the query carries the token.
#include <memory>
#include <string>

#include "server/BoardStore.h"
#include "server/HttpFront.h"
#include "server/RateLimiter.h"
#include "server/RequestCheck.h"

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
    static constexpr int kListenBacklog = 1024;
    static constexpr int kReadTimeoutMs = 2000;  // an idle kept-alive connection, or a request sent this slowly
    static constexpr int kWriteTimeoutMs = 10000;
    static constexpr int kMaxWorkers = 1024;

    // One worker a core this process may run on (its affinity mask, so taskset narrows it).
    static int WorkersFromCores();

    // clock: whole seconds of the server's wall clock (the limits' windows, the plausibility rule).
    LeaderboardServer(BoardStore& store, RequestRules rules, FloodRules flood, RateLimiter::Clock clock = {});
    LeaderboardServer(BoardStore& store, RequestRules rules, int ratePerSecond, RateLimiter::Clock clock = {})
        : LeaderboardServer(store, std::move(rules), FloodRules{.devicePerSecond = ratePerSecond}, std::move(clock)) {}
    ~LeaderboardServer();
    LeaderboardServer(const LeaderboardServer&) = delete;
    LeaderboardServer& operator=(const LeaderboardServer&) = delete;

    // How many threads serve, each with its own connections; 0 (the default): WorkersFromCores.
    // Set before Bind.
    void SetWorkers(int workers) { workers_ = workers; }
    // The threads that serve, as Bind resolved them.
    int Workers() const { return threads_; }
    // Binds address:port (0 picks a free port). Returns the bound port, or 0 on failure.
    int Bind(const std::string& address, int port);
    // Serves on the worker threads; returns once connections are accepted.
    bool Start();
    // Stops accepting, lets the requests under way finish, and joins.
    void Stop();

private:
    class Worker;
    // The sender's address: the peer's, or the configured forwarding header's last entry.
    std::string ClientAddress(const HttpRequest& request) const;

    BoardStore& store_;
    RequestRules rules_;
    FloodRules flood_;
    RateLimiter::Clock clock_;
    RateLimiter limiter_;
    RateLimiter addressLimiter_;
    int workers_ = 0;
    int threads_ = 0;
    std::unique_ptr<HttpFront> front_;
};

}  // namespace Tonvale::Leaderboard::Server
