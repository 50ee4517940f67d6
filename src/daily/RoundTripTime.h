#pragma once
// Instants as stored by the daily systems: ISO 8601 with seven fractional-second digits and the
// device's local UTC offset, e.g. 2024-03-01T09:15:00.0000000+07:00. Parsing takes exactly that
// shape back, so what is written reads back as the same instant (to 100 ns).
#include <optional>
#include <string>
#include <string_view>

#include "platform/device/DeviceClock.h"

namespace Tonvale {

std::string FormatRoundTrip(Engine::DeviceClock::TimePoint t);
std::optional<Engine::DeviceClock::TimePoint> ParseRoundTrip(std::string_view text);

// A stored instant under key: nullopt when the key is absent or empty, and also (with a warning
// line naming the key) when the text does not parse, so a damaged preference counts as no claim.
std::optional<Engine::DeviceClock::TimePoint> ReadStoredInstant(std::string_view key);

}  // namespace Tonvale
