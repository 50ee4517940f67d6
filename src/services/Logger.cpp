/*
 * Builds each console line in a stack LogLine and hands its view to Engine::Debug. Every method
 * tests IS_DEBUG first, so outside debug builds it returns before any text is joined.
 */
#include "services/Logger.h"

#include "platform/core/Log.h"
#include "services/Base.h"
#include "services/LogLine.h"

namespace Tonvale {

void Logger::LogEvent(std::string_view tag, std::string_view message) {
    if (!Base::IS_DEBUG()) return;
    LogLine line;
    line.Add("<color=violet>[Nox]</color><color=blue>").Add(tag).Add("</color>: ").Add(message);
    Engine::Debug::Log(line.View());
}

void Logger::LogEvent(std::string_view message) {
    if (!Base::IS_DEBUG()) return;
    LogLine line;
    line.Add("<color=violet>[Nox]</color><color=blue>[LOG]</color>: ").Add(message);
    Engine::Debug::Log(line.View());
}

void Logger::LogError(std::string_view message) {
    if (!Base::IS_DEBUG()) return;
    LogLine line;
    line.Add("<color=red>[Nox]</color><color=blue>[ERROR]</color>: ").Add(message);
    Engine::Debug::LogError(line.View());
}

// Adds the square brackets itself, unlike the tagged LogEvent, whose callers pass them:
// LogError("Ads", "x") prints "[Ads]: x" after the red prefix.
void Logger::LogError(std::string_view tag, std::string_view message) {
    if (!Base::IS_DEBUG()) return;
    LogLine line;
    line.Add("<color=red>[Nox]</color><color=blue>[").Add(tag).Add("]</color>: ").Add(message);
    Engine::Debug::LogError(line.View());
}

}  // namespace Tonvale
