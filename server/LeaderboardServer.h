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

class LeaderboardServer {
public:
    // A worker serves one connection for as long as it is kept alive: more workers than the
    // clients a copy expects at once, or the rest queue behind them.
    static constexpr int kWorkers = 128;
    static constexpr size_t kKeepAliveRequests = 1000;
    static constexpr int kListenBacklog = 1024;
    static constexpr time_t kReadTimeoutSeconds = 2;
    static constexpr time_t kWriteTimeoutSeconds = 10;

    LeaderboardServer(BoardStore& store, RequestRules rules, int ratePerSecond, RateLimiter::Clock clock = {});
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

    BoardStore& store_;
    RequestRules rules_;
    RateLimiter limiter_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    std::atomic<bool> loopEnded_ = false;
    int listenSocket_ = -1;
};

}  // namespace Tonvale::Leaderboard::Server
