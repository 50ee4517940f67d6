/*
 * Advances tweens by the frame time from a world hook that is added once. Each pass first drops
 * leftovers of an earlier clock, then walks the pool by index and hands every due top-level slot
 * to TweenPlayer, which writes values and fires callbacks.
 */
#include "platform/tween/TweenEngine.h"

#include <cstdint>

#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/tween/TweenPlayer.h"
#include "platform/tween/TweenPool.h"

namespace Engine {

namespace {
bool installed = false;
int64_t lastFrame = 0;
}  // namespace

void TweenEngine::Install() {
    if (installed) return;
    installed = true;
    World::AddHook(FramePhase::AfterUpdate, [] { Update(Time::deltaTime(), Time::unscaledDeltaTime()); });
}

void TweenEngine::SyncWithClock() {
    if (Time::frameCount() < lastFrame) TweenPool::Reset();
    lastFrame = Time::frameCount();
}

void TweenEngine::Update(float deltaTime, float unscaledDeltaTime) {
    SyncWithClock();
    const uint64_t pass = TweenPool::BeginPass();
    // Slots killed during the walk stay uncleared until it ends, so no index is reused halfway.
    TweenPool::Deferral deferral;
    // By index: callbacks may add slots (in new chunks) while this walks.
    for (uint32_t i = 0; i < TweenPool::Capacity(); ++i) {
        detail::TweenSlot& s = TweenPool::At(i);
        // Children are moved by their sequence, so advancing them here as well would play them
        // twice.
        if (!s.IsLive() || s.parent != detail::kNoSlot || s.bornPass == pass) continue;
        if (TweenPool::TargetGone(s)) {
            TweenPool::Kill(i);  // also when paused: a tween dies with its target
            continue;
        }
        if (s.paused) continue;
        s.elapsed += s.realTime ? unscaledDeltaTime : deltaTime;
        TweenPlayer::Goto(i, s.elapsed, true);
    }
}

void TweenEngine::Reset() { TweenPool::Reset(); }

size_t TweenEngine::ActiveCount() { return TweenPool::LiveCount(); }

size_t TweenEngine::PoolCapacity() { return TweenPool::Capacity(); }

}  // namespace Engine
