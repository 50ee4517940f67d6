#pragma once
// Rings of pre-made copies: every kind is created `count` times when the scene starts and handed
// out oldest first. Objects are never given back; a copy still in use is reused once the ring
// wraps to it again, so nothing is created or destroyed while playing.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Singleton.h"

namespace Tonvale {

struct PoolEntry {
    std::string key;                                       // the name the kind is requested by; unique
    std::string templatePath;                              // Resources template copied `count` times
    int count = 1;                                         // copies made at start, at least 1
    std::vector<Engine::Handle<Engine::GameObject>> ring;  // the copies
    size_t oldest = 0;                                     // ring position of the oldest copy
};

class Pool final : public Engine::Singleton<Pool> {
public:
    static constexpr std::string_view PlatformAlive = "Platfom Alive";
    static constexpr std::string_view PlatformDead = "Platfom Dead";
    static constexpr std::string_view EnvironmentObj = "Environment OBJ";

    std::vector<PoolEntry> entries;  // set by the scene

    // Fills the rings (once). Runs when the pool wakes, before any behaviour's Start asks for a copy.
    void Awake() override;

    // The oldest copy of the kind, moved to position, active, notified if asked, now the newest;
    // nullptr (and "Pool ko co Key: " + key) for an unknown key.
    Engine::GameObject* Take(std::string_view key, Engine::Vector3 position, bool notify);

    const PoolEntry* Find(std::string_view key) const;

    // Grows the kind's ring to at least `count` copies (a level asks while it loads, once it knows
    // its map). The new copies are handed out next. Never call it during play.
    void Reserve(std::string_view key, int count);

private:
    bool filled_ = false;
};

}  // namespace Tonvale
