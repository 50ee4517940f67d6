#pragma once
// The device's clock as the game sees it. Every reading of "now" in game code goes through here, so
// a shift (the --clock-shift option, a script's clock step, a test) moves dates, days of the month
// and every timer at once, without touching the system clock. Thread-safe.
#include <chrono>
#include <cstdint>
#include <ctime>

namespace Engine::DeviceClock {

using TimePoint = std::chrono::system_clock::time_point;

TimePoint Now();                          // the system clock plus the shift
std::tm LocalNow();                       // Now() broken down in the device's time zone
int64_t LocalOffsetSeconds(TimePoint t);  // the time zone's offset from UTC at t, seconds

void SetShift(std::chrono::seconds shift);  // replaces the shift
void AddShift(std::chrono::seconds delta);  // moves the clock forward (or back, when negative)
std::chrono::seconds Shift();

}  // namespace Engine::DeviceClock
