/*
 * Adds one process-wide shift, held in an atomic as whole seconds, to the system clock and derives
 * local time from the sum.
 */
#include "platform/device/DeviceClock.h"

#include <atomic>

namespace Engine::DeviceClock {
namespace {

std::atomic<int64_t> shiftSeconds{0};

}  // namespace

TimePoint Now() { return std::chrono::system_clock::now() + std::chrono::seconds(shiftSeconds.load()); }

std::tm LocalNow() {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(Now());
    std::tm local{};
    localtime_r(&seconds, &local);
    return local;
}

// Uses t as given, without adding the shift; daylight saving in force at t is included.
int64_t LocalOffsetSeconds(TimePoint t) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(t);
    std::tm local{};
    localtime_r(&seconds, &local);
    return static_cast<int64_t>(local.tm_gmtoff);
}

void SetShift(std::chrono::seconds shift) { shiftSeconds.store(shift.count()); }

// One atomic step, so simultaneous additions of 60 and 30 seconds both count, giving 90.
void AddShift(std::chrono::seconds delta) { shiftSeconds.fetch_add(delta.count()); }

std::chrono::seconds Shift() { return std::chrono::seconds(shiftSeconds.load()); }

}  // namespace Engine::DeviceClock
