#pragma once
// Steps the engine with a virtual clock and scripted input, without a window. Input given between
// steps is seen by the next frame, as an event from the window would be.
#include <functional>
#include <vector>

#include "platform/core/Input.h"
#include "platform/core/Math.h"

namespace Engine {

class HeadlessDriver {
public:
    explicit HeadlessDriver(float fixedDeltaTime = 1.0f / 60.0f) : dt_(fixedDeltaTime) {}

    float fixedDeltaTime() const { return dt_; }
    void SetFixedDeltaTime(float dt) { dt_ = dt; }

    void Step(int frames = 1);
    void StepSeconds(float seconds);
    // Steps until the condition holds; false if it did not within maxFrames.
    bool StepUntil(const std::function<bool()>& condition, int maxFrames = 100000);

    void TouchDown(Vector2 position, int fingerId = 0);
    void TouchMove(Vector2 position, int fingerId = 0);
    void TouchUp(Vector2 position, int fingerId = 0);
    void Tap(Vector2 position);  // down this frame, up the next
    void KeyDown(KeyCode key);
    void KeyUp(KeyCode key);
    void PressKey(KeyCode key);  // down this frame, up the next
    void Wheel(Vector2 position, Vector2 notches);

private:
    struct Pending {
        enum class Kind { Down, Move, Up, KeyDown, KeyUp, Wheel } kind;
        int finger;
        Vector2 position;
        KeyCode key;
        Vector2 notches{};
    };
    float dt_;
    std::vector<Pending> now_, next_;
};

}  // namespace Engine
