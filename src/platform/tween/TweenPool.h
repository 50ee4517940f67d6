#pragma once
// Internal: the slots of every tween and sequence. Slots live in fixed chunks, so a reference to a
// slot stays valid while callbacks create more tweens; a killed slot is invalidated at once (its
// generation moves on) but is cleared and reused only when no callback or update pass is running,
// so a callback may kill the tween that is calling it.
#include <cstddef>
#include <cstdint>
#include <functional>

#include "platform/tween/TweenSequence.h"
#include "platform/tween/TweenSlot.h"

namespace Engine {

class TweenPool {
public:
    // A live slot with the engine's defaults; installs the frame hook on first use.
    static uint32_t Create(detail::SlotKind kind);
    static detail::TweenSlot& At(uint32_t index);
    static uint32_t Capacity();  // slots 0..Capacity()-1 may be walked
    static size_t LiveCount();

    static detail::TweenSlot* Resolve(const TweenHandle& handle);
    static uint32_t IndexOf(const TweenHandle& handle) { return handle.index_; }
    static TweenHandle HandleOf(uint32_t index) { return {index, At(index).generation}; }
    static TweenSequence SequenceOf(uint32_t index) { return TweenSequence(HandleOf(index)); }
    static bool IsAlive(uint32_t index, uint32_t generation);

    // Binds the slot to its target. A target counts as gone from the moment its destruction is
    // asked for, as the engine stops calling a destroyed object at once.
    static void SetTarget(detail::TweenSlot& s, Object& target);
    static bool TargetGone(const detail::TweenSlot& s);

    // Ends the slot (and a sequence's children) without completing it; fires OnKill.
    static void Kill(uint32_t index);

    // Runs a tween callback; kills during it are deferred until the outermost one returns.
    static void Fire(const std::function<void()>& fn);
    static void BeginDeferral();
    static void EndDeferral();
    // Every entry point that plays slots holds one, so a slot being walked is never cleared under it.
    struct Deferral {
        Deferral() { BeginDeferral(); }
        ~Deferral() { EndDeferral(); }
        Deferral(const Deferral&) = delete;
        Deferral& operator=(const Deferral&) = delete;
    };

    static uint64_t BeginPass();  // a new update pass; returns its number
    static uint64_t CurrentPass();
    static uint32_t NextSeed();

    // Forgets every slot without callbacks. Not during an update pass.
    static void Reset();

private:
    static void ReleaseDeferred();
};

}  // namespace Engine
