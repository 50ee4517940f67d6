/*
 * Queues scripted touches, keys and wheel turns, then plays them into Input and advances World by
 * the fixed time step, one frame at a time. Nothing queued reaches Input until Step runs, so
 * callers queue first and step afterwards. Tap and PressKey put their release in a second queue,
 * which becomes the current one a frame later.
 */
#include "platform/core/HeadlessDriver.h"

#include "platform/core/World.h"

namespace Engine {

void HeadlessDriver::Step(int frames) {
    for (int f = 0; f < frames; ++f) {
        // Has to precede the injection: it wipes the one-frame flags, so running it later would
        // erase the new presses.
        Input::NewFrame();
        for (const Pending& p : now_) {
            switch (p.kind) {
                case Pending::Kind::Down: Input::InjectTouchDown(p.finger, p.position); break;
                case Pending::Kind::Move: Input::InjectTouchMove(p.finger, p.position); break;
                case Pending::Kind::Up: Input::InjectTouchUp(p.finger, p.position); break;
                case Pending::Kind::KeyDown: Input::InjectKey(p.key, true); break;
                case Pending::Kind::KeyUp: Input::InjectKey(p.key, false); break;
                case Pending::Kind::Wheel: Input::InjectScroll(p.position, p.notches); break;
            }
        }
        // Clearing before the swap leaves next_ empty, so a queued release plays once. Input
        // queued while World::Step runs lands in the following frame.
        now_.clear();
        std::swap(now_, next_);
        World::Step(dt_);
    }
}

void HeadlessDriver::StepSeconds(float seconds) {
    // Adding 0.5 rounds to the nearest frame: 0.1 s at 1/60 gives 6. A shorter wait than half a
    // frame still steps once.
    int frames = static_cast<int>(seconds / dt_ + 0.5f);
    Step(frames > 0 ? frames : 1);
}

bool HeadlessDriver::StepUntil(const std::function<bool()>& condition, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (condition()) return true;
        Step();
    }
    // Checks once more, because the last step may have met the condition.
    return condition();
}

void HeadlessDriver::TouchDown(Vector2 p, int finger) {
    now_.push_back({Pending::Kind::Down, finger, p, KeyCode::None});
}
void HeadlessDriver::TouchMove(Vector2 p, int finger) {
    now_.push_back({Pending::Kind::Move, finger, p, KeyCode::None});
}
void HeadlessDriver::TouchUp(Vector2 p, int finger) { now_.push_back({Pending::Kind::Up, finger, p, KeyCode::None}); }

void HeadlessDriver::Tap(Vector2 p) {
    now_.push_back({Pending::Kind::Down, 0, p, KeyCode::None});
    next_.push_back({Pending::Kind::Up, 0, p, KeyCode::None});
}

void HeadlessDriver::KeyDown(KeyCode key) { now_.push_back({Pending::Kind::KeyDown, 0, {}, key}); }
void HeadlessDriver::KeyUp(KeyCode key) { now_.push_back({Pending::Kind::KeyUp, 0, {}, key}); }

void HeadlessDriver::Wheel(Vector2 position, Vector2 notches) {
    now_.push_back({Pending::Kind::Wheel, 0, position, KeyCode::None, notches});
}

void HeadlessDriver::PressKey(KeyCode key) {
    now_.push_back({Pending::Kind::KeyDown, 0, {}, key});
    next_.push_back({Pending::Kind::KeyUp, 0, {}, key});
}

}  // namespace Engine
