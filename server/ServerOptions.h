#pragma once
// The command line of beatbound-leaderboard.
#include <cstdint>
#include <string>
#include <vector>

namespace Tonvale::Leaderboard::Server {

struct ServerOptions {
    int port = 8766;
    std::string bind = "127.0.0.1";
    std::string store = "sqlite:leaderboard.db";  // or "redis://HOST:PORT"
    std::string keyFile;                          // empty: the build setting's token text
    std::int64_t maxScore = 2147483647;           // the most the game's total holds
    int rate = 10;                                // requests per device per second; 0 = no limit
    int addressRate = 300;                        // requests per client address per minute; 0 = no limit
    std::string forwardedHeader;                  // empty: the peer's address counts; else this header's last entry
    double maxLandingRate = 10;  // plausibility: landings per second the rise of a best may follow; 0 = off
    std::int64_t seed = 0;       // synthetic players added before serving
    int workers = 0;             // threads serving requests; 0 = one a core the process may run on
};

// Empty error when the words parse.
ServerOptions ParseServerOptions(const std::vector<std::string>& words, std::string& error);

inline constexpr const char* kServerUsage =
    "usage: beatbound-leaderboard [--port P] [--bind ADDR] [--store sqlite|redis|sqlite:PATH|redis://HOST:PORT] "
    "[--redis HOST:PORT] [--key-file FILE] [--max-score N] [--rate R] [--address-rate R]\n"
    "       [--forwarded-header NAME] [--max-landing-rate L] [--seed N] [--workers N]\n"
    "  --store   the board's storage: an SQLite file (default sqlite:leaderboard.db) or a Redis server\n"
    "            (redis alone: 127.0.0.1:6379)\n"
    "  --redis   the Redis store at HOST:PORT (the same as --store redis://HOST:PORT)\n"
    "  --rate    requests per device per second (default 10; 0: no limit)\n"
    "  --address-rate      requests per client address per minute (default 300; 0: no limit)\n"
    "  --forwarded-header  behind a proxy only: the client address is this header's last entry\n"
    "  --max-landing-rate  a best may rise at most as fast as this many perfect landings a second\n"
    "                      score since it was last raised (default 10; 0: no such rule)\n"
    "  --workers           threads serving requests, each with its own connections (default: one\n"
    "                      a core this process may run on, so taskset narrows it)";

}  // namespace Tonvale::Leaderboard::Server
