/*
 * Owns the tween slots and recycles them through a free list. A slot goes from free to live in
 * Create and to dead in Kill, which invalidates its handles at once, and is cleared for reuse when
 * the deferral count falls back to 0. Callbacks, passes and kills raise that count while they run,
 * so they can nest. All state sits in one function-local static with no locking, so calls must
 * come from one thread at a time.
 */
#include "platform/tween/TweenPool.h"

#include <cassert>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/tween/TweenEngine.h"

namespace Engine {

using detail::SlotState;
using detail::TweenSlot;

namespace {

// Splits an index into chunk and place: index 130 is chunk 130 >> 6 = 2, place 130 & 63 = 2.
constexpr uint32_t kChunkShift = 6;
constexpr uint32_t kChunkSize = 1u << kChunkShift;

struct PoolState {
    std::vector<std::unique_ptr<TweenSlot[]>> chunks;
    std::vector<uint32_t> freeList;  // LIFO: a recently freed, warm slot is reused first
    std::vector<uint32_t> deferred;  // killed, waiting to be cleared
    size_t live = 0;
    int deferral = 0;
    bool releasing = false;
    uint64_t pass = 0;
    uint32_t seed = 0;
};

PoolState& Pool() {
    static PoolState state;
    return state;
}

uint32_t Grow(PoolState& p) {
    auto first = static_cast<uint32_t>(p.chunks.size() * kChunkSize);
    p.chunks.push_back(std::make_unique<TweenSlot[]>(kChunkSize));
    // Sized once here, so killing and freeing never allocate in a frame.
    p.freeList.reserve(p.chunks.size() * kChunkSize);
    p.deferred.reserve(p.chunks.size() * kChunkSize);
    // Pushed from high to low, so the lowest indices are popped first; `first` itself goes
    // straight to the caller.
    for (uint32_t i = kChunkSize - 1; i > 0; --i) p.freeList.push_back(first + i);
    return first;
}

// Clears a slot for reuse, keeping its generation and the capacity of its item list.
void Clear(TweenSlot& s) {
    uint32_t generation = s.generation;
    // Moved out before the slot is overwritten, as the assignment would drop the list and its
    // capacity.
    auto items = std::move(s.items);
    items.clear();
    s = TweenSlot{};
    s.generation = generation;
    s.items = std::move(items);
}

}  // namespace

uint32_t TweenPool::Create(detail::SlotKind kind) {
    TweenEngine::Install();
    // Must come before a slot is taken, because it may reset the pool and would free that slot
    // again.
    TweenEngine::SyncWithClock();
    PoolState& p = Pool();
    uint32_t index;
    if (p.freeList.empty()) {
        index = Grow(p);
    } else {
        index = p.freeList.back();
        p.freeList.pop_back();
    }
    TweenSlot& s = At(index);
    s.state = SlotState::Live;
    s.kind = kind;
    s.ease = Easing::Function(Ease::OutQuad);
    // Lets the update pass recognise a slot created while it runs and leave it for the next one.
    s.bornPass = p.pass;
    ++p.live;
    return index;
}

TweenSlot& TweenPool::At(uint32_t index) { return Pool().chunks[index >> kChunkShift][index & (kChunkSize - 1)]; }

uint32_t TweenPool::Capacity() { return static_cast<uint32_t>(Pool().chunks.size() * kChunkSize); }

size_t TweenPool::LiveCount() { return Pool().live; }

TweenSlot* TweenPool::Resolve(const TweenHandle& handle) {
    if (!IsAlive(handle.index_, handle.generation_)) return nullptr;
    return &At(handle.index_);
}

bool TweenPool::IsAlive(uint32_t index, uint32_t generation) {
    // Keeps At from indexing a chunk that does not exist.
    if (index >= Capacity()) return false;
    const TweenSlot& s = At(index);
    return s.generation == generation && s.IsLive();
}

void TweenPool::SetTarget(TweenSlot& s, Object& target) {
    using detail::TargetKind;
    // The kind is worked out once here, so the check made on every move can use a static cast.
    s.target = Handle<Object>(target);
    if (dynamic_cast<GameObject*>(&target))
        s.targetKind = TargetKind::GameObject;
    else if (dynamic_cast<Component*>(&target))
        s.targetKind = TargetKind::Component;
    else
        s.targetKind = TargetKind::Other;
}

bool TweenPool::TargetGone(const TweenSlot& s) {
    using detail::TargetKind;
    // A slot bound to no target cannot lose one, so it never ends this way.
    if (s.targetKind == TargetKind::None) return false;
    Object* o = s.target.Get();
    if (!o) return true;
    switch (s.targetKind) {
        case TargetKind::GameObject: return static_cast<GameObject*>(o)->IsDestroying();
        // A component goes with its GameObject, so the owner's state is what counts.
        case TargetKind::Component: return static_cast<Component*>(o)->gameObject().IsDestroying();
        default: return false;
    }
}

void TweenPool::Kill(uint32_t index) {
    PoolState& p = Pool();
    TweenSlot& s = At(index);
    if (!s.IsLive()) return;
    s.state = SlotState::Dead;
    // Raised before any callback, so a kill from inside OnKill finds nothing alive and cannot
    // recurse.
    ++s.generation;  // every handle to it fails from here on, also inside the callbacks below
    --p.live;
    p.deferred.push_back(index);
    // Holds the slot while its items are walked and OnKill runs; children are killed first, so
    // their OnKill comes before the sequence's own.
    BeginDeferral();
    for (const detail::SequenceItem& item : s.items)
        if (item.child != detail::kNoSlot && IsAlive(item.child, item.childGeneration)) Kill(item.child);
    Fire(s.onKill);
    EndDeferral();
}

void TweenPool::Fire(const std::function<void()>& fn) {
    if (!fn) return;
    BeginDeferral();
    fn();
    EndDeferral();
}

void TweenPool::BeginDeferral() { ++Pool().deferral; }

void TweenPool::EndDeferral() {
    PoolState& p = Pool();
    assert(p.deferral > 0);
    if (--p.deferral == 0) ReleaseDeferred();
}

void TweenPool::ReleaseDeferred() {
    PoolState& p = Pool();
    // Destroying a callback may run a captured object's destructor that kills more tweens: those
    // land at the back of the list and are cleared by this same loop.
    if (p.releasing) return;
    p.releasing = true;
    // Goes by index and rereads the size, since clearing a slot can append to this list.
    for (size_t i = 0; i < p.deferred.size(); ++i) {
        uint32_t index = p.deferred[i];
        Clear(At(index));
        // Offered for reuse only after clearing, so a tween created by a destructor in Clear
        // cannot be given this slot.
        p.freeList.push_back(index);
    }
    p.deferred.clear();
    p.releasing = false;
}

uint64_t TweenPool::BeginPass() { return ++Pool().pass; }

uint64_t TweenPool::CurrentPass() { return Pool().pass; }

uint32_t TweenPool::NextSeed() { return ++Pool().seed; }

void TweenPool::Reset() {
    PoolState& p = Pool();
    assert(p.deferral == 0 && "TweenEngine::Reset inside a tween callback");
    p.deferred.clear();
    p.freeList.clear();
    uint32_t capacity = Capacity();
    for (uint32_t i = capacity; i-- > 0;) {
        TweenSlot& s = At(i);
        // Old handles to live or dead slots must stop resolving; a free slot was already moved on
        // when it was killed.
        if (s.state != SlotState::Free) ++s.generation;
        Clear(s);
        p.freeList.push_back(i);
    }
    p.live = 0;
    // Seeds count from 1 again, so a fresh run draws the same sequence of seeds. The pass number
    // keeps counting.
    p.seed = 0;
}

}  // namespace Engine
