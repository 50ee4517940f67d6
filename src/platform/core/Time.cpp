#include "platform/core/Time.h"

namespace Engine {

void Time::BeginFrame(float unscaledDt) {
    // A long stall (debugger, phone back from background) must not fling the game forward.
    constexpr float maxStep = 1.0f / 3.0f;
    unscaledDeltaTime_ = unscaledDt > maxStep ? maxStep : unscaledDt;
    deltaTime_ = unscaledDeltaTime_ * timeScale_;
    time_ += deltaTime_;
    unscaledTime_.store(unscaledTime_.load(std::memory_order_relaxed) + unscaledDeltaTime_, std::memory_order_relaxed);
    realtime_ += unscaledDt;
}

void Time::Reset() {
    deltaTime_ = unscaledDeltaTime_ = 0;
    time_ = realtime_ = levelLoadTime_ = 0;
    unscaledTime_.store(0, std::memory_order_relaxed);
    frameCount_.store(0, std::memory_order_relaxed);
    timeScale_ = 1.0f;
    targetFrameRate_ = 60;
}

}  // namespace Engine
