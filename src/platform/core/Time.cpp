#include "platform/core/Time.h"

namespace Engine {

void Time::BeginFrame(float unscaledDt) {
    // A long stall (debugger, phone back from background) must not fling the game forward.
    constexpr float maxStep = 1.0f / 3.0f;
    unscaledDeltaTime_ = unscaledDt > maxStep ? maxStep : unscaledDt;
    deltaTime_ = unscaledDeltaTime_ * timeScale_;
    time_ += deltaTime_;
    unscaledTime_ += unscaledDeltaTime_;
    realtime_ += unscaledDt;
}

void Time::Reset() {
    deltaTime_ = unscaledDeltaTime_ = 0;
    time_ = unscaledTime_ = realtime_ = levelLoadTime_ = 0;
    frameCount_ = 0;
    timeScale_ = 1.0f;
    targetFrameRate_ = 60;
}

}  // namespace Engine
