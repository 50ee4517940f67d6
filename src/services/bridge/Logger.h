#pragma once
// Bridge to the platform's own log (the system log on Android, through SDL; SDL's log, stderr,
// on desktop). One persistent instance: the first survives scene changes, later ones destroy
// themselves. Write does nothing while no instance exists.
#include <string_view>

#include "platform/core/Behaviour.h"

class Logger final : public Engine::Behaviour {
public:
    static void Write(std::string_view text);  // one line under the application's log tag
    static bool Exists();

    void Awake() override;
    void OnDestroy() override;
};
