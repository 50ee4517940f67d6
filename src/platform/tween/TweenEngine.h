#pragma once
// Runs every tween once a frame, in FramePhase::AfterUpdate (after behaviours' Update and routines,
// before LateUpdate). The hook is installed by the first tween created; a steady frame allocates
// nothing, and the pool grows only when more tweens run at once than ever before.
#include <cstddef>

namespace Engine {

class TweenEngine {
public:
    // Adds the frame hook once; later calls do nothing. The hook outlives World::Reset.
    static void Install();
    // Advances every top-level tween by the frame time (or the unscaled one for real-time tweens).
    // Tweens created during this call wait for the next one.
    static void Update(float deltaTime, float unscaledDeltaTime);
    // Drops every tween without callbacks, for a clean start (tests). Not from inside a callback.
    static void Reset();
    // Tweens belong to the world's clock: once the frame count goes back (Time::Reset, as a test's
    // fresh world does), tweens from before are dropped the same way, so none of their callbacks
    // reaches into a finished test. Called by the frame pass and by every tween creation.
    static void SyncWithClock();

    static size_t ActiveCount();   // live tweens and sequences, children included
    static size_t PoolCapacity();  // slots allocated so far
};

}  // namespace Engine
