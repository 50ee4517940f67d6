#pragma once
// Console log with four levels and pluggable sinks, so tests can assert the exact lines a
// behaviour writes. The console shows the lines a developer needs once per event and up (Log,
// Warning, Error); Verbose lines (values traced every frame or so) only when asked for with
// BB_LOG_LEVEL=verbose. Sinks receive every level. Thread-safe: worker threads may log too.
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LogLevel { Verbose, Log, Warning, Error };

using LogSink = std::function<void(LogLevel, std::string_view)>;

struct Debug {
    static void LogVerbose(std::string_view message);
    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // Returns an id for RemoveSink. Sinks are called under the log lock; they must not log.
    static int AddSink(LogSink sink);
    static void RemoveSink(int id);
    // Console echo on/off (on by default; BB_LOG_QUIET=1 turns it off at start-up).
    static void SetConsoleEnabled(bool enabled);
    // The lowest level the console shows (Log by default; BB_LOG_LEVEL=verbose|log|warning|error).
    static void SetConsoleLevel(LogLevel lowest);
    static LogLevel ConsoleLevel();
};

// Collects every line written while it lives. For tests.
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Line> Lines() const;
    bool Contains(std::string_view exactText) const;      // a line equal to the text
    bool ContainsSubstring(std::string_view part) const;  // a line containing the text
    int Count(std::string_view exactText) const;
    int CountLevel(LogLevel level) const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<Line> lines_;
    int sinkId_ = 0;
};

}  // namespace Engine
