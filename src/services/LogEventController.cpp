#include "services/LogEventController.h"

#include <charconv>
#include <chrono>
#include <ctime>
#include <mutex>
#include <string>

#include "platform/core/Log.h"
#include "platform/device/DeviceClock.h"
#include "platform/storage/PlayerPrefs.h"
#include "services/LogLine.h"
#include "services/Logger.h"

namespace Tonvale {

namespace {

// Install age → event, each recorded once, guarded by its key.
struct InstallAgeEvent {
    int days;
    const char* guardKey;
    const char* eventName;
};
constexpr InstallAgeEvent kInstallAgeEvents[] = {
    {7, LogEventController::DAY_7, "Install 7 days"},
    {14, LogEventController::DAY_14, "Install 14 days"},
    {21, LogEventController::DAY_21, "Install 21 days"},
    {28, LogEventController::DAY_28, "Install 28 days"},
};

constexpr int64_t kTicksAtUnixEpoch = 621355968000000000;  // 1970-01-01 in ticks since 0001-01-01

std::mutex clockMutex;
std::function<int64_t()> clockOverride;

int64_t DeviceLocalTicks() {
    using namespace std::chrono;
    const auto now = Engine::DeviceClock::Now();
    const int64_t micros = duration_cast<microseconds>(now.time_since_epoch()).count();
    return kTicksAtUnixEpoch + (micros + Engine::DeviceClock::LocalOffsetSeconds(now) * 1000000) * 10;
}

}  // namespace

void LogEventController::LogEvent(std::string_view name, std::string_view parameter) {
    // Workers log too (the catalogue reader on start-up): one raise at a time, so a listener
    // never sees two at once. Recursive, as a listener may log an event of its own.
    static std::recursive_mutex raising;
    std::lock_guard lock(raising);
    logged.Raise(name, parameter);
    // Joined on the stack: an event raised in play (a loop of endless mode) allocates nothing.
    LogLine text;
    text.Add(name).Add(parameter);
    text.Replace(' ', '_');
    Logger::LogEvent("[Log Event]", text.View());
}

void LogEventController::LogEventInstalledDay() {
    const int64_t now = NowTicks();
    int64_t installed = 0;
    const std::string stored = Engine::PlayerPrefs::GetString(INSTALL_DATE);
    const auto [end, error] = std::from_chars(stored.data(), stored.data() + stored.size(), installed);
    if (!Engine::PlayerPrefs::HasKey(INSTALL_DATE) || error != std::errc{} || end != stored.data() + stored.size()) {
        // First start (or an unreadable record): this moment is the install time.
        if (Engine::PlayerPrefs::HasKey(INSTALL_DATE)) Engine::Debug::LogWarning("Unreadable install date: " + stored);
        Engine::PlayerPrefs::SetString(INSTALL_DATE, std::to_string(now));
        Engine::PlayerPrefs::Save();
        return;
    }
    const int64_t days = (now - installed) / kTicksPerDay;
    bool recorded = false;
    for (const InstallAgeEvent& e : kInstallAgeEvents) {
        if (days < e.days || Get(e.guardKey) == 1) continue;
        LogEvent(e.eventName, "");
        Set(e.guardKey, 1);
        recorded = true;
    }
    if (recorded) Engine::PlayerPrefs::Save();
}

int LogEventController::Get(std::string_view key) { return Engine::PlayerPrefs::GetInt(key, 0); }

void LogEventController::Set(std::string_view key, int value) { Engine::PlayerPrefs::SetInt(key, value); }

int64_t LogEventController::NowTicks() {
    std::lock_guard lock(clockMutex);
    return clockOverride ? clockOverride() : DeviceLocalTicks();
}

void LogEventController::SetClock(std::function<int64_t()> nowTicks) {
    std::lock_guard lock(clockMutex);
    clockOverride = std::move(nowTicks);
}

void LogEventController::Start() { LogEventInstalledDay(); }

}  // namespace Tonvale
