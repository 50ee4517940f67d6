#pragma once
// At most a number of requests per key (a device, a client address) in each window of whole
// seconds of a clock. The table holds only the current window's keys, so a crowd of device ids or
// addresses cannot grow it past one window's traffic. Keys are spread over shards, each with its
// own lock, so the server's threads seldom wait for one another here.
#include <array>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>

namespace Tonvale::Leaderboard::Server {

class RateLimiter {
public:
    using Clock = std::function<std::int64_t()>;  // whole seconds
    // perWindow 0 lets everything through.
    explicit RateLimiter(int perWindow, Clock clock = {}, int windowSeconds = 1);

    bool Allow(const std::string& key);

    static constexpr size_t kShards = 64;

private:
    struct Shard {
        std::mutex mutex;
        std::int64_t window = INT64_MIN;
        std::unordered_map<std::string, int> counts;
    };

    int perWindow_;
    Clock clock_;
    int windowSeconds_;
    std::array<Shard, kShards> shards_;
};

}  // namespace Tonvale::Leaderboard::Server
