/*
 * Converts instants to and from a fixed 33-character local time with its UTC offset, and reads
 * such text from the preferences. Formatting adds the offset and splits the result into fields;
 * parsing checks shape and ranges, rebuilds the local time and takes the offset off again. Text
 * that fails a check gives nullopt, never a partly read instant.
 */
#include "daily/RoundTripTime.h"

#include <chrono>
#include <cstdio>

#include "platform/core/Log.h"
#include "platform/storage/PlayerPrefs.h"

namespace Tonvale {

namespace {

using namespace std::chrono;
using Ticks = duration<int64_t, std::ratio<1, 10000000>>;  // 100 ns, the format's resolution

// Builds the number digit by digit, so "07" gives 0 and then 7; a sign or a space fails. The
// caller must have checked the length, because text[i] has no bounds check.
bool Digits(std::string_view text, size_t at, size_t count, int64_t& out) {
    out = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        out = out * 10 + (text[i] - '0');
    }
    return true;
}

}  // namespace

std::string FormatRoundTrip(Engine::DeviceClock::TimePoint t) {
    const int64_t offset = Engine::DeviceClock::LocalOffsetSeconds(t);
    const auto local = floor<Ticks>(t.time_since_epoch()) + seconds(offset);
    // floor goes to the earlier day even before 1970, which keeps inDay from going negative: one
    // second before the epoch is 23:59:59 of the previous day.
    const auto day = floor<days>(local);
    const year_month_day ymd{sys_days(day)};
    const auto inDay = local - day;
    const auto h = duration_cast<hours>(inDay);
    const auto m = duration_cast<minutes>(inDay - h);
    const auto s = duration_cast<seconds>(inDay - h - m);
    const auto f = (inDay - h - m - s).count();
    // The sign is printed separately, so the fields come from the magnitude: -12600 seconds
    // becomes -03:30.
    const int64_t absOffset = offset < 0 ? -offset : offset;
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%07lld%c%02d:%02d", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()), static_cast<int>(h.count()),
                  static_cast<int>(m.count()), static_cast<int>(s.count()), static_cast<long long>(f),
                  offset < 0 ? '-' : '+', static_cast<int>(absOffset / 3600 % 100),
                  static_cast<int>(absOffset % 3600 / 60));
    return text;
}

std::optional<Engine::DeviceClock::TimePoint> ParseRoundTrip(std::string_view text) {
    // yyyy-MM-ddTHH:mm:ss.fffffff+HH:mm
    if (text.size() != 33) return std::nullopt;
    // The length test above makes all these fixed positions readable, here and in Digits.
    for (auto [at, c] :
         {std::pair<size_t, char>{4, '-'}, {7, '-'}, {10, 'T'}, {13, ':'}, {16, ':'}, {19, '.'}, {30, ':'}})
        if (text[at] != c) return std::nullopt;
    if (text[27] != '+' && text[27] != '-') return std::nullopt;
    int64_t y, mo, d, h, mi, s, f, oh, om;
    if (!Digits(text, 0, 4, y) || !Digits(text, 5, 2, mo) || !Digits(text, 8, 2, d) || !Digits(text, 11, 2, h) ||
        !Digits(text, 14, 2, mi) || !Digits(text, 17, 2, s) || !Digits(text, 20, 7, f) || !Digits(text, 28, 2, oh) ||
        !Digits(text, 31, 2, om))
        return std::nullopt;
    const year_month_day ymd{year(static_cast<int>(y)), month(static_cast<unsigned>(mo)),
                             day(static_cast<unsigned>(d))};
    // Digits lets through any figures, so February 30 or hour 24 is caught only here. Seconds stop
    // at 59, which refuses a leap second.
    if (!ymd.ok() || h > 23 || mi > 59 || s > 59 || oh > 14 || om > 59) return std::nullopt;
    // The sign covers hours and minutes together: -03:30 is -(10800 + 1800) = -12600 seconds.
    const int64_t offset = (text[27] == '-' ? -1 : 1) * (oh * 3600 + om * 60);
    const auto local = sys_days(ymd).time_since_epoch() + hours(h) + minutes(mi) + seconds(s) + Ticks(f);
    // Local time minus offset is UTC: 09:15 at +07:00 becomes 02:15.
    return Engine::DeviceClock::TimePoint(duration_cast<system_clock::duration>(local - seconds(offset)));
}

std::optional<Engine::DeviceClock::TimePoint> ReadStoredInstant(std::string_view key) {
    const std::string text = Engine::PlayerPrefs::GetString(key);
    // Returns before parsing, so a key that was never stored logs no warning.
    if (text.empty()) return std::nullopt;
    auto parsed = ParseRoundTrip(text);
    if (!parsed)
        Engine::Debug::LogWarning("Stored time under " + std::string(key) + " cannot be read (\"" + text +
                                  "\"); treating it as absent");
    return parsed;
}

}  // namespace Tonvale
