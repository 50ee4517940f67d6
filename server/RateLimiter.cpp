/*
 * Counts requests per key in fixed windows: Allow picks the window from the clock, then under the
 * key's shard lock drops counts of another window and adds this call.
 */
#include "server/RateLimiter.h"

#include <chrono>

namespace Tonvale::Leaderboard::Server {

RateLimiter::RateLimiter(int perWindow, Clock clock, int windowSeconds)
    : perWindow_(perWindow), clock_(std::move(clock)), windowSeconds_(windowSeconds > 0 ? windowSeconds : 1) {
    if (!clock_) {
        clock_ = [] {
            return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now().time_since_epoch())
                .count();
        };
    }
}

bool RateLimiter::Allow(const std::string& key) {
    if (perWindow_ <= 0) return true;
    const std::int64_t now = clock_();
    // Rounds down below zero too: with 60-second windows, -60 to -1 is window -1, not part of
    // window 0.
    const std::int64_t window = now >= 0 ? now / windowSeconds_ : (now - windowSeconds_ + 1) / windowSeconds_;
    Shard& shard = shards_[std::hash<std::string>{}(key) % kShards];
    std::lock_guard lock(shard.mutex);
    // A clock set back also clears the shard.
    if (window != shard.window) {
        shard.window = window;
        shard.counts.clear();
    }
    // Refused calls count too.
    return ++shard.counts[key] <= perWindow_;
}

}  // namespace Tonvale::Leaderboard::Server
