#include "platform/tween/TweenSequence.h"

#include <algorithm>
#include <utility>

#include "platform/core/Log.h"
#include "platform/tween/TweenPlayer.h"
#include "platform/tween/TweenPool.h"

namespace Engine {

using detail::ItemOp;
using detail::SequenceItem;
using detail::TweenSlot;

namespace {

// The sequence to build on, or null when it can no longer change: its items are laid out when it
// starts, and a nested sequence has already been measured by its parent.
TweenSlot* Editable(const TweenHandle& handle) {
    TweenSlot* s = TweenPool::Resolve(handle);
    if (!s || s->kind != detail::SlotKind::Sequence) return nullptr;
    if (s->started || s->parent != detail::kNoSlot) {
        Debug::LogWarning("[Tween] A sequence cannot change once it has started or been nested; build it first");
        return nullptr;
    }
    return s;
}

// Makes the tween a child of the sequence. A tween that already died (its target is gone) is
// left out without a word; one that already runs on its own cannot be taken over.
bool Adopt(uint32_t sequence, const TweenHandle& tween, SequenceItem& item) {
    TweenSlot* child = TweenPool::Resolve(tween);
    if (!child) return false;
    uint32_t index = TweenPool::IndexOf(tween);
    if (index == sequence || child->parent != detail::kNoSlot || child->started || child->elapsed > 0) {
        Debug::LogWarning("[Tween] Only a tween that has not started and is in no sequence can join a sequence");
        return false;
    }
    child->parent = sequence;
    child->paused = false;
    item.child = index;
    item.childGeneration = child->generation;
    return true;
}

TweenSequence AddChild(const TweenSequence& self, ItemOp op, float at, const TweenHandle& tween) {
    TweenSlot* s = Editable(self);
    if (!s) return self;
    SequenceItem item;
    item.op = op;
    item.insertAt = std::max(0.0f, at);
    if (!Adopt(TweenPool::IndexOf(self), tween, item)) return self;
    s->items.push_back(std::move(item));
    TweenPlayer::Layout(*s);
    return self;
}

TweenSequence AddMark(const TweenSequence& self, ItemOp op, float value, std::function<void()> fn) {
    TweenSlot* s = Editable(self);
    if (!s) return self;
    SequenceItem item;
    item.op = op;
    item.insertAt = std::max(0.0f, value);
    item.callback = std::move(fn);
    s->items.push_back(std::move(item));
    TweenPlayer::Layout(*s);
    return self;
}

}  // namespace

TweenSequence TweenSequence::Append(TweenHandle tween) const { return AddChild(*this, ItemOp::Append, 0, tween); }

TweenSequence TweenSequence::Join(TweenHandle tween) const { return AddChild(*this, ItemOp::Join, 0, tween); }

TweenSequence TweenSequence::Insert(float atSeconds, TweenHandle tween) const {
    return AddChild(*this, ItemOp::Insert, atSeconds, tween);
}

TweenSequence TweenSequence::AppendInterval(float seconds) const {
    return AddMark(*this, ItemOp::Interval, seconds, nullptr);
}

TweenSequence TweenSequence::AppendCallback(std::function<void()> fn) const {
    return AddMark(*this, ItemOp::AppendCallback, 0, std::move(fn));
}

TweenSequence TweenSequence::InsertCallback(float atSeconds, std::function<void()> fn) const {
    return AddMark(*this, ItemOp::InsertCallback, atSeconds, std::move(fn));
}

}  // namespace Engine
