#pragma once
// The event recorder every button and reward path calls, and the install-age events recorded
// once per installation when its object starts.
#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"

namespace Tonvale {

class LogEventController final : public Engine::Behaviour {
public:
    static constexpr const char* INSTALL_DATE = "INSTALLDATE";
    static constexpr const char* DAY_7 = "DAY_7";
    static constexpr const char* DAY_14 = "DAY_14";
    static constexpr const char* DAY_21 = "DAY_21";
    static constexpr const char* DAY_28 = "DAY_28";

    static constexpr int64_t kTicksPerDay = 864000000000;  // 100-ns ticks

    // Writes "[Log Event]" name + parameter, spaces turned into "_" (debug builds only).
    // Any thread; raises `logged` one call at a time.
    static void LogEvent(std::string_view name, std::string_view parameter = "");
    // Every event logged, name and parameter as given, in every build (run reports list them).
    static inline Engine::Event<std::string_view, std::string_view> logged;
    static void LogEventInstalledDay();
    static int Get(std::string_view key);
    static void Set(std::string_view key, int value);

    // Local time as 100-ns ticks since 0001-01-01. SetClock replaces the device clock (tests);
    // an empty function restores it.
    static int64_t NowTicks();
    static void SetClock(std::function<int64_t()> nowTicks);

    void Start() override;
};

}  // namespace Tonvale
