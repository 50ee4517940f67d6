#pragma once
// A timeline of tweens, intervals and callbacks that plays, loops and dies as one tween. Build it in
// the frame it is created; tweens given to it are driven by it from then on (their own delay and
// loops are kept, endless loops play once). An item whose target dies is skipped. A sequence loops
// as Restart (each loop rewinds its items to their start values) or Yoyo; Incremental acts as Restart.
//
//   Tween::Sequence()
//       .Append(Tween::Scale(t, {1.2f, 1.2f, 1}, 0.1f))
//       .Join(Tween::Fade(group, 1, 0.1f))        // starts with the item appended last
//       .AppendInterval(0.5f)
//       .AppendCallback([] { ... })
//       .SetLoops(2);
#include <functional>

#include "platform/tween/TweenHandle.h"

namespace Engine {

class TweenSequence : public TweenHandle {
public:
    TweenSequence() = default;

    TweenSequence Append(TweenHandle tween) const;  // at the current end
    TweenSequence Join(TweenHandle tween) const;    // with the item appended last
    TweenSequence Insert(float atSeconds, TweenHandle tween) const;
    TweenSequence AppendInterval(float seconds) const;
    TweenSequence AppendCallback(std::function<void()> fn) const;
    TweenSequence InsertCallback(float atSeconds, std::function<void()> fn) const;

private:
    friend class TweenPool;
    explicit TweenSequence(TweenHandle handle) : TweenHandle(handle) {}
};

}  // namespace Engine
