#pragma once
// Frame clocks. The runtime advances them once per frame: with the wall clock in a window, with a
// fixed virtual step in headless runs, so tests and benchmarks are repeatable. Only the game thread
// advances them; the clocks that workers may stamp their records with (unscaled time and the
// frame count) are atomics, read without a lock.
#include <atomic>
#include <cstdint>

namespace Engine {

class Time {
public:
    static float deltaTime() { return deltaTime_; }                  // scaled seconds of this frame
    static float unscaledDeltaTime() { return unscaledDeltaTime_; }  // real seconds of this frame
    static double time() { return time_; }                           // scaled seconds since start-up
    static double unscaledTime() { return unscaledTime_.load(std::memory_order_relaxed); }
    static double realtimeSinceStartup() { return realtime_; }  // advances while time scale is 0
    static double timeSinceLevelLoad() { return time_ - levelLoadTime_; }
    static int64_t frameCount() { return frameCount_.load(std::memory_order_relaxed); }
    static float timeScale() { return timeScale_; }
    static void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    static int targetFrameRate() { return targetFrameRate_; }  // -1: as fast as vsync allows
    static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    // Frames a second the display shows (headless: the virtual step's rate). Play paces at it, so a
    // 90 or 120 Hz screen gets a frame per refresh.
    static int displayRefreshRate() { return displayRefreshRate_; }
    static void SetDisplayRefreshRate(int hz) { displayRefreshRate_ = hz > 0 ? hz : 60; }

    // Steady-clock seconds at which the runtime measured this frame's time (0: a virtual clock). What
    // reads a real-time clock for the frame (the audio position) reads it at this instant, so a
    // frame the scheduler interrupts half-way still agrees with its own frame time.
    static double frameClock() { return frameClock_; }
    static void SetFrameClock(double steadySeconds) { frameClock_ = steadySeconds; }

    // Runtime only.
    static void BeginFrame(float unscaledDt);
    static void EndFrame() { frameCount_.fetch_add(1, std::memory_order_relaxed); }
    static void MarkLevelLoaded() { levelLoadTime_ = time_; }
    static void Reset();

private:
    static inline float deltaTime_ = 0;
    static inline float unscaledDeltaTime_ = 0;
    static inline double time_ = 0;
    static inline std::atomic<double> unscaledTime_ = 0;
    static inline double realtime_ = 0;
    static inline double levelLoadTime_ = 0;
    static inline std::atomic<int64_t> frameCount_ = 0;
    static inline float timeScale_ = 1.0f;
    static inline int targetFrameRate_ = 60;
    static inline int displayRefreshRate_ = 60;
    static inline double frameClock_ = 0;
};

}  // namespace Engine
