#include "services/Logger.h"

#include <string>

#include "platform/core/Log.h"
#include "services/Base.h"

namespace Tonvale {

void Logger::LogEvent(std::string_view tag, std::string_view message) {
    if (!Base::IS_DEBUG()) return;
    Engine::Debug::Log("<color=violet>[Nox]</color><color=blue>" + std::string(tag) +
                       "</color>: " + std::string(message));
}

void Logger::LogEvent(std::string_view message) {
    if (!Base::IS_DEBUG()) return;
    Engine::Debug::Log("<color=violet>[Nox]</color><color=blue>[LOG]</color>: " + std::string(message));
}

void Logger::LogError(std::string_view message) {
    if (!Base::IS_DEBUG()) return;
    Engine::Debug::LogError("<color=red>[Nox]</color><color=blue>[ERROR]</color>: " + std::string(message));
}

void Logger::LogError(std::string_view tag, std::string_view message) {
    if (!Base::IS_DEBUG()) return;
    Engine::Debug::LogError("<color=red>[Nox]</color><color=blue>[" + std::string(tag) +
                            "]</color>: " + std::string(message));
}

}  // namespace Tonvale
