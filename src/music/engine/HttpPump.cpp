#include "music/engine/HttpPump.h"

#include "platform/core/World.h"
#include "platform/net/Http.h"

namespace Tonvale::BeatAudio {

void EnsureHttpPump() {
    // World::Reset keeps hooks, so one hook serves every scene and every test of the process.
    static const int hook = Engine::World::AddHook(Engine::FramePhase::BeforeUpdate, [] { Engine::Http::Pump(); });
    (void)hook;
}

}  // namespace Tonvale::BeatAudio
