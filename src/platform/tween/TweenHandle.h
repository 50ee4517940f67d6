#pragma once
// A small value id of a running tween or sequence, checked by generation like Handle: once the
// tween has completed or been killed every call on it is a no-op and queries answer "not running".
// Setters return the handle, so options chain:
//
//   Tween::Move(obj.transform(), to, 0.3f).SetEase(Ease::OutBack).SetDelay(0.1f).OnComplete(fn);
//
// Options are read when the tween starts (after its delay); set them in the frame it is created.
#include <cstdint>
#include <functional>

#include "platform/tween/Ease.h"

namespace Engine {

enum class LoopType : uint8_t {
    Restart,      // every loop starts again from the start value
    Yoyo,         // odd loops play backwards: there and back again
    Incremental,  // every loop continues from where the last one ended
};

class TweenHandle {
public:
    TweenHandle() = default;

    bool IsValid() const;    // alive: neither completed nor killed
    bool IsPlaying() const;  // alive and not paused
    float Duration() const;  // one loop, without the delay; 0 when not alive
    float Elapsed() const;   // seconds played, delay included; 0 when not alive
    int CompletedLoops() const;

    TweenHandle SetEase(Ease ease) const;
    TweenHandle SetEase(EaseFunction curve) const;
    TweenHandle SetDelay(float seconds) const;
    TweenHandle SetLoops(int loops, LoopType type = LoopType::Restart) const;  // -1: endless
    TweenHandle SetUpdate(bool realTime) const;           // true: unscaled frame time, runs at time scale 0
    TweenHandle SetRelative(bool relative = true) const;  // the end value is an offset from the start
    // Plays from the given value to the current one; jumps to the given value at once.
    TweenHandle From(bool relative = false) const;
    TweenHandle OnStart(std::function<void()> fn) const;     // once, when the delay has passed
    TweenHandle OnUpdate(std::function<void()> fn) const;    // every frame the value is set
    TweenHandle OnComplete(std::function<void()> fn) const;  // after the last loop, or on Complete
    TweenHandle OnKill(std::function<void()> fn) const;      // whenever the tween ends, completed or not

    void Pause() const;
    void Play() const;
    void Restart() const;   // back to the start value and the start of the delay, playing
    void Complete() const;  // jumps to the end value, fires OnComplete, then ends
    void Kill(bool complete = false) const;

    bool operator==(const TweenHandle&) const = default;

protected:
    TweenHandle(uint32_t index, uint32_t generation) : index_(index), generation_(generation) {}
    uint32_t index_ = 0;
    uint32_t generation_ = 0;  // slot generations start at 1: a default handle never resolves

    friend class TweenPool;
};

}  // namespace Engine
