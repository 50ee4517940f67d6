#include "server/RateLimiter.h"

#include <chrono>

namespace Tonvale::Leaderboard::Server {

RateLimiter::RateLimiter(int perSecond, Clock clock) : perSecond_(perSecond), clock_(std::move(clock)) {
    if (!clock_) {
        clock_ = [] {
            return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now().time_since_epoch())
                .count();
        };
    }
}

bool RateLimiter::Allow(const std::string& device) {
    if (perSecond_ <= 0) return true;
    const std::int64_t now = clock_();
    std::lock_guard lock(mutex_);
    if (now != second_) {
        second_ = now;
        counts_.clear();
    }
    return ++counts_[device] <= perSecond_;
}

}  // namespace Tonvale::Leaderboard::Server
