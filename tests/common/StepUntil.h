#pragma once
// Steps a headless driver until a condition holds, pausing for real between frames so work on
// other threads (loopback transfers, decoders) can move.
#include <chrono>
#include <functional>
#include <thread>

#include "platform/core/HeadlessDriver.h"

namespace TestCommon {

inline bool StepUntil(Engine::HeadlessDriver& driver, const std::function<bool()>& condition, int maxFrames,
                      std::chrono::microseconds pause) {
    for (int frame = 0; frame < maxFrames; ++frame) {
        if (condition()) return true;
        driver.Step();
        std::this_thread::sleep_for(pause);
    }
    return condition();
}

}  // namespace TestCommon
