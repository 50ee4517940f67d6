/*
 * Checks how many calls RateLimiter lets through for a key within a window. The clock is a lambda
 * over a local variable, so time moves when a test assigns it and nothing has to sleep.
 */
#include "server/RateLimiter.h"

#include <gtest/gtest.h>

namespace {

using Tonvale::Leaderboard::Server::RateLimiter;

TEST(RateLimiter, CountsEachDeviceWithinOneSecond) {
    std::int64_t now = 100;
    RateLimiter limiter(2, [&now] { return now; });
    EXPECT_TRUE(limiter.Allow("a"));
    EXPECT_TRUE(limiter.Allow("a"));
    EXPECT_FALSE(limiter.Allow("a"));
    EXPECT_TRUE(limiter.Allow("b")) << "another device has its own allowance";
    now = 101;
    EXPECT_TRUE(limiter.Allow("a")) << "a new second starts a new count";
    EXPECT_TRUE(limiter.Allow("a"));
    EXPECT_FALSE(limiter.Allow("a"));
}

TEST(RateLimiter, CountsEachKeyWithinItsWindowOfSeconds) {
    std::int64_t now = 119;
    // Windows lie on multiples of their length, not on a key's first call. Counted from the call
    // at 119, a window would end at 178 and the second call at 179 would pass.
    RateLimiter limiter(
        2, [&now] { return now; }, 60);  // a minute: 60..119, 120..179
    EXPECT_TRUE(limiter.Allow("10.0.0.1"));
    now = 120;
    EXPECT_TRUE(limiter.Allow("10.0.0.1")) << "a new minute";
    now = 179;
    EXPECT_TRUE(limiter.Allow("10.0.0.1"));
    EXPECT_FALSE(limiter.Allow("10.0.0.1")) << "two in the minute from 120";
    EXPECT_TRUE(limiter.Allow("10.0.0.2"));
    now = 180;
    EXPECT_TRUE(limiter.Allow("10.0.0.1"));
}

TEST(RateLimiter, ZeroMeansNoLimit) {
    RateLimiter limiter(0, [] { return std::int64_t{5}; });
    for (int i = 0; i < 1000; ++i) ASSERT_TRUE(limiter.Allow("a"));
}

}  // namespace
