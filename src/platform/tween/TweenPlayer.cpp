/*
 * Turns a time on a slot's playhead into a value on its target. Goto is the centre: it starts the
 * slot once its delay has passed, has Locate split the time into loop and fraction, then either
 * applies the eased value or moves a sequence's children, which come back through Goto. Callbacks
 * may kill the slot being played, so liveness is checked after them and a false result travels up
 * to stop the callers. The outer entry points hold a pool deferral, which keeps slot references
 * usable until they return.
 */
#include "platform/tween/TweenPlayer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/tween/TweenEffects.h"
#include "platform/tween/TweenPool.h"

namespace Engine {

using detail::Effect;
using detail::ItemOp;
using detail::Property;
using detail::SlotKind;
using detail::TweenSlot;
using detail::TweenValue;

namespace {

// Transform channels are only ever created with a GameObject target.
Transform* TransformOf(TweenSlot& s) {
    // A slot can outlive its object, so null means the target is gone and callers skip the access.
    Object* o = s.target.Get();
    return o ? &static_cast<GameObject*>(o)->transform() : nullptr;
}

// Brings an angle into -180 to 180. The remainder lies strictly between -360 and 360, so one
// correction is enough. Turning from 350 to 10 gives -340, which becomes 20, so Capture sets the
// end to 370.
float WrapDegrees(float d) {
    d = std::fmod(d, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
}

// Where a slot's playhead is: loop index and progress in it. Finished once every loop has played.
struct Position {
    int loop = 0;
    float fraction = 0;
    bool finished = false;
};

// Time within the delay counts as 0. With no delay, a duration of 2 and 3 loops, position 5 gives
// n = 2.5, which is loop 2 at fraction 0.5.
Position Locate(const TweenSlot& s, double position) {
    Position at;
    double t = std::max(0.0, position - static_cast<double>(s.delay));
    bool finite = !s.Endless();
    int loops = std::max(1, s.loops);
    // Avoids dividing by zero: such a tween sits at its end value at once, and is finished unless
    // it is endless.
    if (s.duration <= 0.0f) {
        at.loop = finite ? loops - 1 : 0;
        at.fraction = 1;
        at.finished = finite;
        return at;
    }
    double n = t / static_cast<double>(s.duration);
    // Reaching the end exactly must stay on the last loop at fraction 1; the general path would
    // give the start of a loop that does not exist.
    if (finite && n >= loops) {
        at.loop = loops - 1;
        at.fraction = 1;
        at.finished = true;
        return at;
    }
    double whole = std::floor(n);
    // Casting a double beyond the int range is undefined, so the count is capped, one below the
    // maximum to leave room for the loop + 1 in Complete.
    at.loop = static_cast<int>(std::min(whole, static_cast<double>(std::numeric_limits<int>::max() - 1)));
    at.fraction = static_cast<float>(n - whole);
    return at;
}

}  // namespace

bool TweenPlayer::Read(TweenSlot& s, TweenValue& out) {
    if (s.property == Property::Custom) {
        if (!s.target.Get()) return false;
        return std::visit(
            [&](auto& a) {
                using A = std::decay_t<decltype(a)>;
                if constexpr (std::is_same_v<A, std::monostate>) {
                    return false;
                } else {
                    // A custom property without a getter cannot be read, so From leaves the tween
                    // alone and Capture leaves its ends unset.
                    if (!a.get) return false;
                    out = TweenValue::Of(a.get());
                    return true;
                }
            },
            s.accessor);
    }
    Transform* t = TransformOf(s);
    if (!t) return false;
    switch (s.property) {
        case Property::Position: out = TweenValue::Of(t->position()); break;
        case Property::LocalPosition: out = TweenValue::Of(t->localPosition()); break;
        case Property::Rotation: out = TweenValue::Of(t->eulerAngles()); break;
        case Property::LocalRotation: out = TweenValue::Of(t->localEulerAngles()); break;
        case Property::LocalScale: out = TweenValue::Of(t->localScale()); break;
        case Property::Custom: break;
    }
    return true;
}

void TweenPlayer::Write(TweenSlot& s, const TweenValue& value) {
    if (s.property == Property::Custom) {
        if (!s.target.Get()) return;  // a dead target never sees its setter
        std::visit(
            [&](auto& a) {
                using A = std::decay_t<decltype(a)>;
                if constexpr (std::is_same_v<A, detail::Accessor<float>>) {
                    if (a.set) a.set(value.AsFloat());
                } else if constexpr (std::is_same_v<A, detail::Accessor<Vector2>>) {
                    if (a.set) a.set(value.AsVector2());
                } else if constexpr (std::is_same_v<A, detail::Accessor<Vector3>>) {
                    if (a.set) a.set(value.AsVector3());
                } else if constexpr (std::is_same_v<A, detail::Accessor<Color>>) {
                    if (a.set) a.set(value.AsColor());
                }
            },
            s.accessor);
        return;
    }
    Transform* t = TransformOf(s);
    if (!t) return;
    switch (s.property) {
        case Property::Position: t->SetPosition(value.AsVector3()); break;
        case Property::LocalPosition: t->SetLocalPosition(value.AsVector3()); break;
        case Property::Rotation: t->SetEulerAngles(value.AsVector3()); break;
        case Property::LocalRotation: t->SetLocalEulerAngles(value.AsVector3()); break;
        case Property::LocalScale: t->SetLocalScale(value.AsVector3()); break;
        case Property::Custom: break;
    }
}

void TweenPlayer::Capture(TweenSlot& s) {
    if (s.captured) return;
    TweenValue current;
    if (!Read(s, current)) return;
    s.captured = true;
    s.start = current;
    // Punch and shake add an offset to the captured value and return to it, so start and end are
    // the same.
    if (s.effect != Effect::None) {
        s.end = current;
        return;
    }
    // A relative rotation is not wrapped, so an offset of 720 degrees is kept whole instead of
    // shrinking to nothing.
    s.end = s.relative ? current + s.to : s.to;
    // An absolute rotation takes the short way round on each axis.
    if (!s.relative && (s.property == Property::Rotation || s.property == Property::LocalRotation))
        for (int i = 0; i < 3; ++i) s.end.v[i] = s.start.v[i] + WrapDegrees(s.end.v[i] - s.start.v[i]);
}

void TweenPlayer::Apply(TweenSlot& s, int loop, float fraction) {
    // The way back feeds the mirrored fraction into the ease, so it retraces the same curve:
    // fraction 0.25 of loop 1 is eased as 0.75.
    bool backwards = s.loopType == LoopType::Yoyo && (loop % 2) == 1;
    float eased = s.ease(backwards ? 1.0f - fraction : fraction);
    TweenValue value;
    switch (s.effect) {
        case Effect::None: {
            TweenValue change = s.end - s.start;
            TweenValue base = s.start;
            // From 2 to 5 the change is 3, so loop 2 starts from 2 + 3 * 2 = 8 and runs to 11.
            if (s.loopType == LoopType::Incremental) base = base + change * static_cast<float>(loop);
            value = base + change * eased;
            break;
        }
        case Effect::Punch: value = s.start + s.to * TweenEffects::Punch(eased, s.vibrato, s.elasticity); break;
        case Effect::Shake:
            value = s.start + TweenValue::Of(TweenEffects::Shake(eased, s.to.AsVector3(), s.vibrato, s.randomness,
                                                                 s.fadeOut, s.seed));
            break;
    }
    Write(s, value);
}

bool TweenPlayer::Goto(uint32_t index, double position, bool topLevel) {
    TweenSlot& s = TweenPool::At(index);
    if (!s.IsLive()) return false;
    s.elapsed = position;
    if (TweenPool::TargetGone(s)) {
        TweenPool::Kill(index);
        return false;
    }
    // Copied before callbacks run, because a kill raises the slot's generation and `alive` then
    // fails.
    const uint32_t generation = s.generation;
    auto alive = [&] { return TweenPool::IsAlive(index, generation); };
    const bool sequence = s.kind == SlotKind::Sequence;
    if (!s.started) {
        if (position < s.delay) return true;
        s.started = true;
        if (sequence) {
            // Laying out only now takes in options that were set on the children after they were
            // added.
            Layout(s);
        } else {
            Capture(s);
        }
        TweenPool::Fire(s.onStart);
        if (!alive()) return false;
    }
    Position at = Locate(s, position);
    if (sequence) {
        if (!MoveSequence(index, at.loop, at.fraction)) return false;
    } else {
        Apply(s, at.loop, at.fraction);
    }
    TweenPool::Fire(s.onUpdate);
    if (!alive()) return false;
    if (!at.finished) {
        // A child moved back inside its length may complete again, so OnComplete fires on each new
        // arrival at the end.
        s.completed = false;
        return true;
    }
    if (!s.completed) {
        s.completed = true;
        TweenPool::Fire(s.onComplete);
        if (!alive()) return false;
    }
    // A finished child stays alive, since its sequence may still rewind it or play it backwards.
    if (topLevel) {
        TweenPool::Kill(index);
        return false;
    }
    return true;
}

bool TweenPlayer::MoveSequence(uint32_t index, int loop, float fraction) {
    TweenSlot& s = TweenPool::At(index);
    // Finish every loop the playhead left, then start the next: a restart rewinds the children
    // (last first, so the earliest start value wins), a yoyo turns round.
    while (s.lastLoop < loop) {
        bool backwards = s.loopType == LoopType::Yoyo && (s.lastLoop % 2) == 1;
        // Runs out the rest of the loop first, so a long frame that skips past its end still
        // brings children to their final values and fires the callbacks left in a forward loop.
        if (!Advance(index, s.head, backwards ? 0.0f : s.duration)) return false;
        if (s.loopType != LoopType::Yoyo) {
            // Incremental sequences are rewound here just like restarting ones.
            if (!Advance(index, s.duration, 0.0f)) return false;
            s.head = -1;
        } else {
            // After a backwards loop the head goes to -1 and not 0, so callbacks placed at 0 fire
            // again on the next forward loop.
            s.head = backwards ? -1.0f : s.duration;
        }
        ++s.lastLoop;
    }
    const bool backwards = s.loopType == LoopType::Yoyo && (loop % 2) == 1;
    const float head = (backwards ? 1.0f - fraction : fraction) * s.duration;
    if (!Advance(index, s.head, head)) return false;
    s.head = head;
    return true;
}

// Moves the children of a sequence from one playhead to another within a loop. Forwards, items are
// visited in order and callbacks fire when passed; backwards, in reverse and without callbacks.
// A `from` of -1 means "before the start", so items at 0 are reached too.
bool TweenPlayer::Advance(uint32_t index, float from, float to) {
    TweenSlot& s = TweenPool::At(index);
    const uint32_t generation = s.generation;
    auto alive = [&] { return TweenPool::IsAlive(index, generation); };
    const size_t count = s.items.size();
    if (to >= from) {
        for (size_t i = 0; i < count; ++i) {
            const detail::SequenceItem& item = s.items[i];
            if (item.op == ItemOp::Interval) continue;
            if (item.op == ItemOp::AppendCallback || item.op == ItemOp::InsertCallback) {
                // Open at `from` and closed at `to`, so a callback lying exactly on a frame's
                // playhead fires in that frame and not again in the next.
                if (from < item.at && item.at <= to) {
                    TweenPool::Fire(item.callback);
                    if (!alive()) return false;
                }
                continue;
            }
            if (to < item.at || from >= item.at + item.span) continue;
            if (!TweenPool::IsAlive(item.child, item.childGeneration)) continue;  // its target died
            // The clamp lands a child on its end when the step overshoots: with an item at 1 and a
            // span of 2, moving from 2.5 to 4 sends the child to 2, not 3.
            Goto(item.child, std::min(to - item.at, item.span), false);
            if (!alive()) return false;
        }
    } else {
        for (size_t i = count; i-- > 0;) {
            const detail::SequenceItem& item = s.items[i];
            if (item.child == detail::kNoSlot || !TweenPool::IsAlive(item.child, item.childGeneration)) continue;
            // Skips items that the playhead had not entered yet and those whose end it has not
            // come back past.
            if (from <= item.at || to >= item.at + item.span) continue;
            // A child that never started has written nothing, and going to it now could start it
            // during a rewind.
            if (!TweenPool::At(item.child).started) continue;
            Goto(item.child, std::max(0.0f, to - item.at), false);
            if (!alive()) return false;
        }
    }
    return true;
}

// Items are placed in the order they were added, with `end` as the furthest point so far and
// `lastAt` as the start of the last appended item. Appending 2 seconds, joining 3 and appending 1
// puts them at 0, 0 and 3, for a duration of 4.
void TweenPlayer::Layout(TweenSlot& s) {
    float end = 0;
    float lastAt = 0;
    for (detail::SequenceItem& item : s.items) {
        item.span = 0;
        if (item.child != detail::kNoSlot && TweenPool::IsAlive(item.child, item.childGeneration)) {
            TweenSlot& child = TweenPool::At(item.child);
            if (child.Endless()) child.loops = 1;  // a timeline needs an end
            item.span = child.Span();
        }
        switch (item.op) {
            case ItemOp::Append:
                item.at = end;
                lastAt = end;
                break;
            case ItemOp::Join: item.at = lastAt; break;
            case ItemOp::Insert: item.at = item.insertAt; break;
            case ItemOp::Interval:
                item.at = end;
                item.span = item.insertAt;
                break;
            case ItemOp::AppendCallback: item.at = end; break;
            case ItemOp::InsertCallback: item.at = item.insertAt; break;
        }
        end = std::max(end, item.at + item.span);
    }
    s.duration = end;
}

void TweenPlayer::Complete(uint32_t index) {
    TweenPool::Deferral deferral;
    TweenSlot& s = TweenPool::At(index);
    if (!s.IsLive()) return;
    // The span used below depends on the duration, which a sequence lacks until it is laid out.
    if (s.kind == SlotKind::Sequence && !s.started) Layout(s);
    if (s.Endless()) {
        // End at the end of the loop under way, on a forward loop (an odd count ends forwards).
        int loop = Locate(s, s.elapsed).loop;
        int loops = loop + 1;
        // During loop 1 of a yoyo, which runs backwards, the count of 2 is raised to 3, so the
        // tween ends at its end value.
        if (s.loopType == LoopType::Yoyo && loops % 2 == 0) ++loops;
        s.loops = loops;
    }
    const uint32_t generation = s.generation;
    // Not passed as top-level, so the kill happens below in one place, and only if no callback
    // killed the slot first.
    Goto(index, static_cast<double>(s.Span()), false);
    if (TweenPool::IsAlive(index, generation)) TweenPool::Kill(index);
}

void TweenPlayer::Restart(uint32_t index) {
    TweenPool::Deferral deferral;
    TweenSlot& s = TweenPool::At(index);
    if (!s.IsLive() || s.parent != detail::kNoSlot) return;
    const uint32_t generation = s.generation;
    if (s.kind == SlotKind::Sequence) {
        // The extra 1 keeps `from` above 0, which forces the backwards branch, and above the head,
        // so that an item starting exactly there is rewound too.
        if (s.started && !Advance(index, std::max(s.head, 0.0f) + 1.0f, 0.0f)) return;
        s.head = -1;
        s.lastLoop = 0;
    } else if (s.captured) {
        Apply(s, 0, 0.0f);
    }
    if (!TweenPool::IsAlive(index, generation)) return;
    // `started` stays set, so OnStart does not fire again, the captured ends are kept, and the
    // start value is held while the delay runs again.
    s.elapsed = 0;
    s.completed = false;
    s.paused = false;
}

int TweenPlayer::CompletedLoops(const TweenSlot& s) {
    // Without a start or a duration there is no position to count from, so the completed flag
    // decides.
    if (!s.started || s.duration <= 0.0f) return s.completed ? std::max(1, s.loops) : 0;
    Position at = Locate(s, s.elapsed);
    return at.finished ? std::max(1, s.loops) : at.loop;
}

}  // namespace Engine
