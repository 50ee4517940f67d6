#pragma once
// Internal: turns a slot's playhead into values. Playback is positional (a slot is moved to a time,
// not stepped by a delta), so a sequence can drive its children forwards and backwards.
#include <cstdint>

#include "platform/tween/TweenSlot.h"

namespace Engine {

class TweenPlayer {
public:
    // Moves the slot's playhead to `position` seconds (delay included), writes the value there and
    // fires its callbacks. A top-level slot is killed when it completes. False when it died.
    static bool Goto(uint32_t index, double position, bool topLevel);
    // Jumps to the end value (endless loops: the end of the current forward loop), fires
    // OnComplete, then kills the slot.
    static void Complete(uint32_t index);
    static void Restart(uint32_t index);
    static int CompletedLoops(const detail::TweenSlot& s);

    // Reads the current value of a tweener's target; false when the target is gone.
    static bool Read(detail::TweenSlot& s, detail::TweenValue& out);
    static void Write(detail::TweenSlot& s, const detail::TweenValue& value);
    // Places a sequence's items on its timeline and sets its duration.
    static void Layout(detail::TweenSlot& sequence);

private:
    // Moves a started sequence's children to the playhead at `fraction` of `loop`. False when it died.
    static bool MoveSequence(uint32_t index, int loop, float fraction);
    static bool Advance(uint32_t index, float from, float to);
    static void Capture(detail::TweenSlot& s);
    static void Apply(detail::TweenSlot& s, int loop, float fraction);
};

}  // namespace Engine
