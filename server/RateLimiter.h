#pragma once
// At most a number of requests per device in each whole second of a clock. The table holds only
// the current second's devices, so a crowd of device ids cannot grow it past one second's traffic.
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>

namespace Tonvale::Leaderboard::Server {

class RateLimiter {
public:
    using Clock = std::function<std::int64_t()>;  // whole seconds
    // perSecond 0 lets everything through.
    explicit RateLimiter(int perSecond, Clock clock = {});

    bool Allow(const std::string& device);

private:
    int perSecond_;
    Clock clock_;
    std::mutex mutex_;
    std::int64_t second_ = INT64_MIN;
    std::unordered_map<std::string, int> counts_;
};

}  // namespace Tonvale::Leaderboard::Server
