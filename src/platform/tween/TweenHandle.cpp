/*
 * Looks up the pool slot behind a handle and reads or changes it directly. A dead slot resolves to
 * null, so setters then do nothing but still return the handle, which keeps chains working. Plain
 * options set fields that playback reads later, while From writes to the target at once.
 * Restarting, completing and killing go through TweenPlayer or TweenPool, since those move values,
 * run callbacks or free the slot.
 */
#include "platform/tween/TweenHandle.h"

#include <algorithm>
#include <utility>

#include "platform/tween/TweenPlayer.h"
#include "platform/tween/TweenPool.h"

namespace Engine {

using detail::TweenSlot;

bool TweenHandle::IsValid() const { return TweenPool::Resolve(*this) != nullptr; }

bool TweenHandle::IsPlaying() const {
    const TweenSlot* s = TweenPool::Resolve(*this);
    return s && !s->paused;
}

float TweenHandle::Duration() const {
    TweenSlot* s = TweenPool::Resolve(*this);
    if (!s) return 0.0f;
    // Playback lays a sequence out when it starts, so before that the duration has to be worked
    // out here.
    if (s->kind == detail::SlotKind::Sequence && !s->started) TweenPlayer::Layout(*s);
    return s->duration;
}

float TweenHandle::Elapsed() const {
    const TweenSlot* s = TweenPool::Resolve(*this);
    return s ? static_cast<float>(s->elapsed) : 0.0f;
}

int TweenHandle::CompletedLoops() const {
    const TweenSlot* s = TweenPool::Resolve(*this);
    return s ? TweenPlayer::CompletedLoops(*s) : 0;
}

TweenHandle TweenHandle::SetEase(Ease ease) const {
    if (TweenSlot* s = TweenPool::Resolve(*this)) s->ease = Easing::Function(ease);
    return *this;
}

TweenHandle TweenHandle::SetEase(EaseFunction curve) const {
    TweenSlot* s = TweenPool::Resolve(*this);
    // A null curve keeps the ease already set, because Apply calls it without a check.
    if (s && curve) s->ease = curve;
    return *this;
}

TweenHandle TweenHandle::SetDelay(float seconds) const {
    if (TweenSlot* s = TweenPool::Resolve(*this)) s->delay = std::max(0.0f, seconds);
    return *this;
}

TweenHandle TweenHandle::SetLoops(int loops, LoopType type) const {
    if (TweenSlot* s = TweenPool::Resolve(*this)) {
        // A negative count becomes -1 for endless and 0 becomes 1, so -5 gives -1 and 0 plays
        // once.
        s->loops = loops < 0 ? -1 : std::max(1, loops);
        s->loopType = type;
    }
    return *this;
}

TweenHandle TweenHandle::SetUpdate(bool realTime) const {
    if (TweenSlot* s = TweenPool::Resolve(*this)) s->realTime = realTime;
    return *this;
}

TweenHandle TweenHandle::SetRelative(bool relative) const {
    if (TweenSlot* s = TweenPool::Resolve(*this)) s->relative = relative;
    return *this;
}

TweenHandle TweenHandle::From(bool relative) const {
    TweenSlot* s = TweenPool::Resolve(*this);
    // Only a plain value tween that has not started can swap its ends; for punch and shake, `to`
    // is a strength and not a destination.
    if (!s || s->kind != detail::SlotKind::Tweener || s->effect != detail::Effect::None || s->started) return *this;
    detail::TweenValue current;
    if (!TweenPlayer::Read(*s, current)) return *this;
    // With a current value of 10 and a given value of 3, the end becomes 10 and the start 3, or 13
    // when relative.
    s->end = current;
    s->start = relative ? current + s->to : s->to;
    // Stops Capture from reading the target again at the start and overwriting both ends.
    s->captured = true;
    TweenPlayer::Write(*s, s->start);
    return *this;
}

TweenHandle TweenHandle::OnStart(std::function<void()> fn) const {
    if (TweenSlot* s = TweenPool::Resolve(*this)) s->onStart = std::move(fn);
    return *this;
}

TweenHandle TweenHandle::OnUpdate(std::function<void()> fn) const {
    if (TweenSlot* s = TweenPool::Resolve(*this)) s->onUpdate = std::move(fn);
    return *this;
}

TweenHandle TweenHandle::OnComplete(std::function<void()> fn) const {
    if (TweenSlot* s = TweenPool::Resolve(*this)) s->onComplete = std::move(fn);
    return *this;
}

TweenHandle TweenHandle::OnKill(std::function<void()> fn) const {
    if (TweenSlot* s = TweenPool::Resolve(*this)) s->onKill = std::move(fn);
    return *this;
}

void TweenHandle::Pause() const {
    if (TweenSlot* s = TweenPool::Resolve(*this)) s->paused = true;
}

void TweenHandle::Play() const {
    if (TweenSlot* s = TweenPool::Resolve(*this)) s->paused = false;
}

void TweenHandle::Restart() const {
    if (TweenPool::Resolve(*this)) TweenPlayer::Restart(index_);
}

void TweenHandle::Complete() const {
    if (TweenPool::Resolve(*this)) TweenPlayer::Complete(index_);
}

void TweenHandle::Kill(bool complete) const {
    if (!TweenPool::Resolve(*this)) return;
    if (complete)
        TweenPlayer::Complete(index_);
    else
        TweenPool::Kill(index_);
}

}  // namespace Engine
