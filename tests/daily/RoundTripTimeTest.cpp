// Stored instants: the exact shape written, exact read-back, and texts that must not parse.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "daily/RoundTripTime.h"

namespace {

using namespace std::chrono;
using Tonvale::FormatRoundTrip;
using Tonvale::ParseRoundTrip;

// Runs the test in a fixed time zone (POSIX TZ text), restoring the previous one after.
class RoundTripTimeTest : public ::testing::Test {
protected:
    // Overwrites any TZ already set. The C library may keep its old zone rules until tzset runs,
    // so both calls are needed, in this order.
    void UseZone(const char* zone) {
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    // Copies the text, because the pointer getenv returns may not survive the setenv in UseZone.
    // hadZone_ tells a TZ that was unset from one set to an empty text.
    void SetUp() override {
        if (const char* tz = std::getenv("TZ")) saved_ = tz, hadZone_ = true;
    }
    void TearDown() override {
        if (hadZone_)
            ::setenv("TZ", saved_.c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

private:
    std::string saved_;
    bool hadZone_ = false;
};

// 2024-03-01T02:15:00Z plus a fraction.
system_clock::time_point Instant(int64_t hundredNs) {
    // The fraction counts ticks of 100 ns, ten million to the second, so 1234567 adds 0.1234567 s.
    return system_clock::time_point(
        sys_days(year(2024) / 3 / 1).time_since_epoch() + hours(2) + minutes(15) +
        duration_cast<system_clock::duration>(duration<int64_t, std::ratio<1, 10000000>>(hundredNs)));
}

// POSIX zone texts count hours west of UTC, so the sign is the reverse of the written offset:
// "UTC-7" gives +07:00.
struct ZoneCase {
    const char* zone;
    int64_t fraction;
    const char* text;
};

class ZoneTable : public RoundTripTimeTest, public ::testing::WithParamInterface<ZoneCase> {};

TEST_P(ZoneTable, WritesLocalTimeWithSevenDigitsAndOffsetAndReadsItBack) {
    UseZone(GetParam().zone);
    const auto t = Instant(GetParam().fraction);
    EXPECT_EQ(FormatRoundTrip(t), GetParam().text);
    const auto back = ParseRoundTrip(GetParam().text);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, t);
}

// The last case crosses midnight backwards: 02:15 less 5:30 is 20:45 on 29 February, 2024 being a
// leap year. Its fraction 9999999 must not round up into the next second.
INSTANTIATE_TEST_SUITE_P(Zones, ZoneTable,
                         ::testing::Values(ZoneCase{"UTC-7", 0, "2024-03-01T09:15:00.0000000+07:00"},
                                           ZoneCase{"UTC0", 1234567, "2024-03-01T02:15:00.1234567+00:00"},
                                           ZoneCase{"UTC+5:30", 9999999, "2024-02-29T20:45:00.9999999-05:30"}),
                         [](const auto& c) { return "zone" + std::to_string(c.index); });

TEST_F(RoundTripTimeTest, NowReadsBackToTheSameHundredNanoseconds) {
    UseZone("UTC-3:30");
    const auto now = system_clock::now();
    const auto back = ParseRoundTrip(FormatRoundTrip(now));
    ASSERT_TRUE(back.has_value());
    using Ticks = duration<int64_t, std::ratio<1, 10000000>>;
    // The clock may tick finer than the seven digits written, so the rest is cut, not rounded:
    // .123456789 s reads back as .1234567.
    EXPECT_EQ(*back, floor<Ticks>(now));
}

// Several texts keep the right length, such as a letter inside the fraction or "+0700 " with a
// trailing space, so a length check alone would not refuse them. 30 February and hour 24 have the
// right shape but name no real time.
TEST(RoundTripTimeParse, RefusesTextsOfAnotherShape) {
    for (const char* bad : {"", "garbage", "2024-03-01T09:15:00+07:00", "2024-03-01T09:15:00.000000+07:00",
                            "2024-03-01T09:15:00.0000000Z", "2024-02-30T09:15:00.0000000+07:00",
                            "2024-03-01T24:00:00.0000000+07:00", "2024-03-01 09:15:00.0000000+07:00",
                            "2024-03-01T09:15:00.00000a0+07:00", "2024-03-01T09:15:00.0000000+0700 "})
        EXPECT_FALSE(ParseRoundTrip(bad).has_value()) << bad;
}

}  // namespace
