#pragma once
// The game's console log: coloured, tagged lines (rich-text colour tags of the console), written
// only in a debug build (Base::IS_DEBUG). Tags carry their brackets: LogEvent("[Ads]", "...").
#include <string_view>

namespace Tonvale {

class Logger {
public:
    static void LogEvent(std::string_view tag, std::string_view message);
    static void LogEvent(std::string_view message);
    static void LogError(std::string_view message);
    static void LogError(std::string_view tag, std::string_view message);
};

}  // namespace Tonvale
