/*
 * Creates tweens by filling pool slots, and ends or finds them by scanning the pool. The public
 * factories pass through a few helpers that take a slot, bind its target, record the end value and
 * settings, and return a handle. Nothing is animated here, and start values are not read. Kill and
 * IsTweening share one scan by target, while KillAll walks the pool itself.
 */
#include "platform/tween/Tween.h"

#include <algorithm>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/tween/TweenPlayer.h"
#include "platform/tween/TweenPool.h"

namespace Engine {

using detail::Effect;
using detail::Property;
using detail::SlotKind;
using detail::TweenSlot;
using detail::TweenValue;

namespace {

// Shared first step of the tweener factories. The index is handed back as well as the slot because
// handles are made from the index.
TweenSlot& NewTweener(Object& target, float duration, uint32_t& index) {
    index = TweenPool::Create(SlotKind::Tweener);
    TweenSlot& s = TweenPool::At(index);
    TweenPool::SetTarget(s, target);
    // Negative durations become 0. The argument order matters: with 0 first, a NaN duration also
    // comes out as 0.
    s.duration = std::max(0.0f, duration);
    return s;
}

// Binds to the GameObject rather than the Transform, which is why the Transform overloads of Kill
// and IsTweening look up the GameObject too.
TweenHandle TransformTween(Transform& t, Property property, Vector3 to, float duration) {
    uint32_t index;
    TweenSlot& s = NewTweener(t.gameObject(), duration, index);
    s.property = property;
    s.to = TweenValue::Of(to);
    return TweenPool::HandleOf(index);
}

TweenHandle Punch(Transform& t, Property property, Vector3 punch, float duration, int vibrato, float elasticity) {
    uint32_t index;
    TweenSlot& s = NewTweener(t.gameObject(), duration, index);
    s.property = property;
    s.effect = Effect::Punch;
    s.ease = Easing::Function(Ease::Linear);  // the swings carry their own shape
    // For a punch this field holds the size of the swing, not a destination; TweenEffects::Punch
    // gives a factor that returns to 0 at the end.
    s.to = TweenValue::Of(punch);
    // At least one swing, and elasticity within 0..1, whatever the caller passes.
    s.vibrato = std::max(1, vibrato);
    s.elasticity = Mathf::Clamp01(elasticity);
    return TweenPool::HandleOf(index);
}

TweenHandle Shake(Transform& t, Property property, float duration, Vector3 strength, int vibrato, float randomness,
                  bool fadeOut) {
    uint32_t index;
    TweenSlot& s = NewTweener(t.gameObject(), duration, index);
    s.property = property;
    s.effect = Effect::Shake;
    // Linear keeps the jolts evenly spaced in time; an eased progress would bunch them up.
    s.ease = Easing::Function(Ease::Linear);
    // Holds the jolt strength per axis, not an end value.
    s.to = TweenValue::Of(strength);
    s.vibrato = std::max(1, vibrato);
    s.randomness = Mathf::Clamp(randomness, 0.0f, 180.0f);
    s.fadeOut = fadeOut;
    // Drawn once per tween. Jolts are computed from the seed and their number, so the same seed
    // must stay in the slot for the whole shake to be continuous.
    s.seed = TweenPool::NextSeed();
    return TweenPool::HandleOf(index);
}

template <class T>
TweenHandle Custom(Object& target, std::function<T()> getter, std::function<void(T)> setter, T to, float duration) {
    uint32_t index;
    TweenSlot& s = NewTweener(target, duration, index);
    // The accessor and the end value must hold the same T; the To overloads ensure this by naming
    // T explicitly.
    s.accessor = detail::Accessor<T>{std::move(getter), std::move(setter)};
    s.to = TweenValue::Of(to);
    return TweenPool::HandleOf(index);
}

template <class Fn>
int ForEachOfTarget(const Object& target, Fn&& fn) {
    int count = 0;
    // Slots are matched by the handle id of the object they were bound to, so the target itself is
    // never dereferenced during the scan.
    const HandleTable::Id id = target.HandleId();
    // Held for the whole scan because fn may end tweens, and their callbacks run while the loop is
    // still walking the pool.
    TweenPool::Deferral deferral;
    // The capacity and the slot are fetched anew at each step, so the walk does not rely on either
    // staying the same across fn.
    for (uint32_t i = 0; i < TweenPool::Capacity(); ++i) {
        TweenSlot& s = TweenPool::At(i);
        if (s.IsLive() && s.HasTarget() && s.target.RawId() == id) {
            // Counted before fn runs, since fn may end the slot.
            ++count;
            fn(i);
        }
    }
    return count;
}

void End(uint32_t index, bool complete) {
    if (complete)
        TweenPlayer::Complete(index);
    else
        TweenPool::Kill(index);
}

}  // namespace

// Move and Rotate drive the world-space properties and the Local forms those relative to the
// parent; scale has only a local form.
TweenHandle Tween::Move(Transform& t, Vector3 to, float d) { return TransformTween(t, Property::Position, to, d); }
TweenHandle Tween::LocalMove(Transform& t, Vector3 to, float d) {
    return TransformTween(t, Property::LocalPosition, to, d);
}
TweenHandle Tween::Rotate(Transform& t, Vector3 to, float d) { return TransformTween(t, Property::Rotation, to, d); }
TweenHandle Tween::LocalRotate(Transform& t, Vector3 to, float d) {
    return TransformTween(t, Property::LocalRotation, to, d);
}
TweenHandle Tween::Scale(Transform& t, Vector3 to, float d) { return TransformTween(t, Property::LocalScale, to, d); }
TweenHandle Tween::Scale(Transform& t, float to, float d) {
    // One number becomes the same end scale on all three axes.
    return TransformTween(t, Property::LocalScale, {to, to, to}, d);
}

// Punches and shakes act on local properties, so the effect is relative to the parent and can run
// while the parent moves.
TweenHandle Tween::PunchPosition(Transform& t, Vector3 punch, float d, int vibrato, float elasticity) {
    return Punch(t, Property::LocalPosition, punch, d, vibrato, elasticity);
}
TweenHandle Tween::PunchRotation(Transform& t, Vector3 punch, float d, int vibrato, float elasticity) {
    return Punch(t, Property::LocalRotation, punch, d, vibrato, elasticity);
}
TweenHandle Tween::PunchScale(Transform& t, Vector3 punch, float d, int vibrato, float elasticity) {
    return Punch(t, Property::LocalScale, punch, d, vibrato, elasticity);
}

TweenHandle Tween::ShakePosition(Transform& t, float d, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    return Shake(t, Property::LocalPosition, d, strength, vibrato, randomness, fadeOut);
}
TweenHandle Tween::ShakeRotation(Transform& t, float d, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    return Shake(t, Property::LocalRotation, d, strength, vibrato, randomness, fadeOut);
}
TweenHandle Tween::ShakeScale(Transform& t, float d, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    return Shake(t, Property::LocalScale, d, strength, vibrato, randomness, fadeOut);
}
TweenHandle Tween::ShakePosition(Transform& t, float d, float strength, int vibrato, float randomness, bool fadeOut) {
    // Equal strength on each axis makes a jolt's length equal to strength in any direction, before
    // fading.
    return Shake(t, Property::LocalPosition, d, {strength, strength, strength}, vibrato, randomness, fadeOut);
}
TweenHandle Tween::ShakeRotation(Transform& t, float d, float strength, int vibrato, float randomness, bool fadeOut) {
    return Shake(t, Property::LocalRotation, d, {strength, strength, strength}, vibrato, randomness, fadeOut);
}
TweenHandle Tween::ShakeScale(Transform& t, float d, float strength, int vibrato, float randomness, bool fadeOut) {
    return Shake(t, Property::LocalScale, d, {strength, strength, strength}, vibrato, randomness, fadeOut);
}

// The callables are taken by value and moved down into the slot, so captured state is not copied
// again on the way.
TweenHandle Tween::To(Object& target, std::function<float()> g, std::function<void(float)> s, float to, float d) {
    return Custom<float>(target, std::move(g), std::move(s), to, d);
}
TweenHandle Tween::To(Object& target, std::function<Vector2()> g, std::function<void(Vector2)> s, Vector2 to, float d) {
    return Custom<Vector2>(target, std::move(g), std::move(s), to, d);
}
TweenHandle Tween::To(Object& target, std::function<Vector3()> g, std::function<void(Vector3)> s, Vector3 to, float d) {
    return Custom<Vector3>(target, std::move(g), std::move(s), to, d);
}
TweenHandle Tween::To(Object& target, std::function<Color()> g, std::function<void(Color)> s, Color to, float d) {
    return Custom<Color>(target, std::move(g), std::move(s), to, d);
}

TweenSequence Tween::Sequence(Object* target) {
    uint32_t index = TweenPool::Create(SlotKind::Sequence);
    TweenSlot& s = TweenPool::At(index);
    s.ease = Easing::Function(Ease::Linear);  // items keep their own eases
    // Without a target the sequence is not bound to any object, so Kill by target does not match
    // the sequence itself, though it can still match items inside it.
    if (target) {
        TweenPool::SetTarget(s, *target);
    }
    return TweenPool::SequenceOf(index);
}

// Counts matching slots one by one, items inside sequences included, unlike KillAll, which counts
// a sequence once.
int Tween::Kill(const Object& target, bool complete) {
    return ForEachOfTarget(target, [complete](uint32_t i) { End(i, complete); });
}

int Tween::Kill(const Transform& transform, bool complete) { return Kill(transform.gameObject(), complete); }

bool Tween::IsTweening(const Object& target) {
    bool found = false;
    // A slot whose target has been destroyed can still be live in the pool, so it is left out. The
    // scan has no early exit; once found is set, the remaining checks are skipped.
    ForEachOfTarget(target, [&](uint32_t i) { found = found || !TweenPool::TargetGone(TweenPool::At(i)); });
    return found;
}

bool Tween::IsTweening(const Transform& transform) { return IsTweening(transform.gameObject()); }

// Returns the number of top-level tweens and sequences ended: a sequence of three tweens counts as
// 1.
int Tween::KillAll(bool complete) {
    int count = 0;
    // Ending a tween can run callbacks in the middle of this walk, as in the scan by target.
    TweenPool::Deferral deferral;
    for (uint32_t i = 0; i < TweenPool::Capacity(); ++i) {
        const TweenSlot& s = TweenPool::At(i);
        if (!s.IsLive() || s.parent != detail::kNoSlot) continue;  // children end with their sequence
        ++count;
        End(i, complete);
    }
    return count;
}

}  // namespace Engine
