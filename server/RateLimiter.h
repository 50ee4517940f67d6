#pragma once
// At most a number of requests per key (a device, a client address) in each window of whole
// seconds of a clock. The table holds only the current window's keys, so a crowd of device ids or
// addresses cannot grow it past one window's traffic.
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

private:
    int perWindow_;
    Clock clock_;
    int windowSeconds_;
    std::mutex mutex_;
    std::int64_t second_ = INT64_MIN;
    std::unordered_map<std::string, int> counts_;
};

}  // namespace Tonvale::Leaderboard::Server
