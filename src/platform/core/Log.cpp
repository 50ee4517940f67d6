/*
 * Sends each log line to stderr, if it passes the console filter, and to every registered sink.
 * All entry points share one lazily created state and take its mutex, so lines from several
 * threads do not interleave and the list of sinks cannot change during delivery. LogCapture is a
 * sink that stores lines under a mutex of its own, which its query methods take without touching
 * the log lock.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace Engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<std::pair<int, LogSink>> sinks;
    int nextId = 1;
    bool console = [] {
        const char* quiet = std::getenv("BB_LOG_QUIET");
        // Only the exact value 1 silences the console; unset or anything else leaves it on.
        return !(quiet && std::strcmp(quiet, "1") == 0);
    }();
    LogLevel consoleLevel = [] {
        const char* named = std::getenv("BB_LOG_LEVEL");
        // A string_view must not be built from a null pointer, hence the fallback. Unknown names
        // end up at Log.
        const std::string_view level = named ? named : "";
        if (level == "verbose") return LogLevel::Verbose;
        if (level == "warning") return LogLevel::Warning;
        if (level == "error") return LogLevel::Error;
        return LogLevel::Log;
    }();
};

// Created on first use, so logging works during static initialisation too. The environment is
// therefore read once, at the first call.
LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

void Debug::LogVerbose(std::string_view message) { Write(LogLevel::Verbose, message); }
void Debug::Log(std::string_view message) { Write(LogLevel::Log, message); }
void Debug::LogWarning(std::string_view message) { Write(LogLevel::Warning, message); }
void Debug::LogError(std::string_view message) { Write(LogLevel::Error, message); }

void Debug::Write(LogLevel level, std::string_view message) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    // Relies on LogLevel being declared from least to most severe.
    if (state.console && level >= state.consoleLevel) {
        const char* prefix = level == LogLevel::Error ? "[error] " : level == LogLevel::Warning ? "[warning] " : "";
        // The view need not end in a null character, so the length is passed explicitly.
        std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
    }
    // Sinks get every level, even with the console off. The mutex is not recursive, so a sink that
    // logs would block on its own thread.
    for (auto& [id, sink] : state.sinks) sink(level, message);
}

int Debug::AddSink(LogSink sink) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    int id = state.nextId++;
    state.sinks.emplace_back(id, std::move(sink));
    return id;
}

// Takes the lock that Write holds during delivery, so once this returns the sink is neither
// running nor called again. An unknown id does nothing.
void Debug::RemoveSink(int id) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    std::erase_if(state.sinks, [id](const auto& entry) { return entry.first == id; });
}

void Debug::SetConsoleLevel(LogLevel lowest) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.consoleLevel = lowest;
}

LogLevel Debug::ConsoleLevel() {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    return state.consoleLevel;
}

void Debug::SetConsoleEnabled(bool enabled) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.console = enabled;
}

LogCapture::LogCapture() {
    sinkId_ = Debug::AddSink([this](LogLevel level, std::string_view text) {
        std::lock_guard lock(mutex_);
        // Copies the text, because the view is only good for the duration of the call.
        lines_.push_back({level, std::string(text)});
    });
}

// Unregisters before the members are destroyed; the sink holds this and uses mutex_ and lines_.
LogCapture::~LogCapture() { Debug::RemoveSink(sinkId_); }

std::vector<LogCapture::Line> LogCapture::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

// Takes no lock itself, since Count locks the same non-recursive mutex.
bool LogCapture::Contains(std::string_view exactText) const { return Count(exactText) > 0; }

bool LogCapture::ContainsSubstring(std::string_view part) const {
    std::lock_guard lock(mutex_);
    for (const Line& line : lines_)
        if (line.text.find(part) != std::string::npos) return true;
    return false;
}

int LogCapture::Count(std::string_view exactText) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (const Line& line : lines_) n += line.text == exactText ? 1 : 0;
    return n;
}

int LogCapture::CountLevel(LogLevel level) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (const Line& line : lines_) n += line.level == level ? 1 : 0;
    return n;
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace Engine
