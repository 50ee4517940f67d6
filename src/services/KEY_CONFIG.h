#pragma once
// Keys shared by the daily systems.
namespace Tonvale {

struct KEY_CONFIG {
    static constexpr const char* DEBUG_TIME = "DebugTime";
    static constexpr const char* FMT = "O";  // round-trip date format of stored times
    static constexpr const char* LAST_TIME_DAILYQUEST = "Nox_DailyQuest_LastTime_GetQuest";
    static constexpr const char* DAILYQUEST_CURRENT_DATA = "Nox_DailyQuest_Data_Current_";  // + quest slot
};

}  // namespace Tonvale
