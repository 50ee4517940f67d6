/*
 * Passes text to SDL's log while a registered instance lives. Awake registers the first object and
 * destroys later ones.
 */
#include "services/bridge/Logger.h"

#include <SDL.h>

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace {
Engine::Handle<Logger> instance;
}  // namespace

void Logger::Write(std::string_view text) {
    if (!instance.IsValid()) return;
    // SDL's "%s" needs a terminated string, which a string_view does not promise.
    const std::string line(text);
    // The application category's debug level is hidden by default; SDL_Log's level always shows.
    SDL_Log("%s", line.c_str());
}

bool Logger::Exists() { return instance.IsValid(); }

void Logger::Awake() {
    if (Logger* known = instance.Get(); known != nullptr && known != this) {
        Engine::GameObject::Destroy(gameObject());
        return;
    }
    instance = Engine::Handle<Logger>(this);
    Engine::GameObject::DontDestroyOnLoad(gameObject());
}

void Logger::OnDestroy() {
    // A destroyed duplicate must not unregister the first instance.
    if (instance.Get() == this) instance.Reset();
}
