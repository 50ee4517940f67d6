#pragma once
// Creating tweens. Every tween has a target object (a GameObject, or a component for the UI
// shortcuts and getter/setter tweens) and dies with it: a destroyed target never sees its setter
// again, and the tween's OnKill fires. Tweens start in the next tween pass of the frame loop.
//
//   Tween::Move(ball.transform(), {0, 1, 4}, 0.3f).SetEase(Ease::OutBack);
//   Tween::Fade(canvasGroup, 0, 0.2f).SetUpdate(true).OnComplete([] { ... });
//   Tween::Kill(popup.gameObject(), true);
#include <functional>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/tween/TweenHandle.h"
#include "platform/tween/TweenSequence.h"
#include "platform/tween/TweenTargets.h"

namespace Engine {

class Transform;

class Tween {
public:
    // Transform tweens; the target is the transform's GameObject. Rotations are Euler degrees and
    // take the short way round on each axis unless relative.
    static TweenHandle Move(Transform& transform, Vector3 to, float duration);
    static TweenHandle LocalMove(Transform& transform, Vector3 to, float duration);
    static TweenHandle Rotate(Transform& transform, Vector3 eulerTo, float duration);
    static TweenHandle LocalRotate(Transform& transform, Vector3 eulerTo, float duration);
    static TweenHandle Scale(Transform& transform, Vector3 to, float duration);
    static TweenHandle Scale(Transform& transform, float to, float duration);

    // Local position, local Euler angles or local scale swing out by `punch` and settle back on the
    // start value. vibrato: swings over the tween; elasticity 0..1: how far swings go back past the
    // start (0: never).
    static TweenHandle PunchPosition(Transform& transform, Vector3 punch, float duration, int vibrato = 10,
                                     float elasticity = 1.0f);
    static TweenHandle PunchRotation(Transform& transform, Vector3 punch, float duration, int vibrato = 10,
                                     float elasticity = 1.0f);
    static TweenHandle PunchScale(Transform& transform, Vector3 punch, float duration, int vibrato = 10,
                                  float elasticity = 1.0f);

    // Random jolts of up to `strength` (units, or degrees for rotation) around the start value,
    // ending on it. vibrato: jolts over the tween; randomness 0..180: degrees of spread between
    // jolts (0: straight back and forth); fadeOut: jolts shrink towards the end.
    static TweenHandle ShakePosition(Transform& transform, float duration, Vector3 strength, int vibrato = 10,
                                     float randomness = 90.0f, bool fadeOut = true);
    static TweenHandle ShakeRotation(Transform& transform, float duration, Vector3 strength, int vibrato = 10,
                                     float randomness = 90.0f, bool fadeOut = true);
    static TweenHandle ShakeScale(Transform& transform, float duration, Vector3 strength, int vibrato = 10,
                                  float randomness = 90.0f, bool fadeOut = true);
    static TweenHandle ShakePosition(Transform& transform, float duration, float strength = 1.0f, int vibrato = 10,
                                     float randomness = 90.0f, bool fadeOut = true);
    static TweenHandle ShakeRotation(Transform& transform, float duration, float strength = 90.0f, int vibrato = 10,
                                     float randomness = 90.0f, bool fadeOut = true);
    static TweenHandle ShakeScale(Transform& transform, float duration, float strength = 1.0f, int vibrato = 10,
                                  float randomness = 90.0f, bool fadeOut = true);

    // Any value through a getter/setter pair, bound to a target. Captures of up to 16 bytes
    // (a Handle, a pointer and a float) are stored without allocating.
    static TweenHandle To(Object& target, std::function<float()> getter, std::function<void(float)> setter, float to,
                          float duration);
    static TweenHandle To(Object& target, std::function<Vector2()> getter, std::function<void(Vector2)> setter,
                          Vector2 to, float duration);
    static TweenHandle To(Object& target, std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                          Vector3 to, float duration);
    static TweenHandle To(Object& target, std::function<Color()> getter, std::function<void(Color)> setter, Color to,
                          float duration);

    // UI shortcuts over any component of the right shape (TweenTargets.h). Fade prefers alpha()
    // (canvas groups) and otherwise tweens the alpha of color() (images, labels).
    template <class T>
    requires AlphaTarget<T> || ColorTarget<T>
    static TweenHandle Fade(T& target, float to, float duration) {
        Handle<T> h(target);
        if constexpr (AlphaTarget<T>) {
            return To(
                target, [h] { return h ? static_cast<float>(h->alpha()) : 0.0f; },
                [h](float a) {
                    if (T* t = h.Get()) t->SetAlpha(a);
                },
                to, duration);
        } else {
            return To(
                target, [h] { return h ? static_cast<Color>(h->color()).a : 0.0f; },
                [h](float a) {
                    if (T* t = h.Get()) t->SetColor(static_cast<Color>(t->color()).WithAlpha(a));
                },
                to, duration);
        }
    }
    template <ColorTarget T>
    static TweenHandle ColorTo(T& target, Color to, float duration) {
        Handle<T> h(target);
        return To(
            target, [h] { return h ? static_cast<Color>(h->color()) : Color{}; },
            [h](Color c) {
                if (T* t = h.Get()) t->SetColor(c);
            },
            to, duration);
    }
    template <AnchoredTarget T>
    static TweenHandle AnchoredPosition(T& target, Vector2 to, float duration) {
        Handle<T> h(target);
        return To(
            target, [h] { return h ? static_cast<Vector2>(h->anchoredPosition()) : Vector2{}; },
            [h](Vector2 p) {
                if (T* t = h.Get()) t->SetAnchoredPosition(p);
            },
            to, duration);
    }
    template <FillTarget T>
    static TweenHandle FillAmount(T& target, float to, float duration) {
        Handle<T> h(target);
        return To(
            target, [h] { return h ? static_cast<float>(h->fillAmount()) : 0.0f; },
            [h](float f) {
                if (T* t = h.Get()) t->SetFillAmount(f);
            },
            to, duration);
    }

    // An empty sequence; with a target it also dies with that target.
    static TweenSequence Sequence(Object* target = nullptr);

    // Ends every tween of the target (a sequence's items included); completing first jumps each to
    // its end value and fires OnComplete. Returns how many ended.
    static int Kill(const Object& target, bool complete = false);
    static int Kill(const Transform& transform, bool complete = false);
    static bool IsTweening(const Object& target);
    static bool IsTweening(const Transform& transform);
    static int KillAll(bool complete = false);
};

}  // namespace Engine
