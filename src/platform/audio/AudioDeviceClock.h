#pragma once
// The play clock of a real-time audio device as a smooth line. The device asks for each buffer when
// it needs one, but the moment its thread runs moves with the scheduler: on a busy machine a
// callback comes milliseconds late, or two come bunched, though the device plays steadily. Read
// directly, each callback would move the picture. A delay-locked loop (second order) filters the
// callback moments into a steady line, period start and period length, that also learns the
// device's own rate (a device rarely plays at exactly its nominal rate).
//
// The device thread calls OnBuffer at the start of every callback; any thread reads the line.
#include <atomic>
#include <cstdint>

namespace Engine {

class AudioDeviceClock {
public:
    double bandwidthHz = 1.0;   // how fast the line follows the callbacks; lower is smoother
    double acquireHz = 3.0;     // the bandwidth it starts at, narrowing to bandwidthHz over acquireSeconds
    double acquireSeconds = 1;  // a song starts a moment after the device opens: the line must be on it by then
    double resetPeriods = 8;    // a callback this many periods off the line (a stall) restarts it

    // Device thread, at the start of a callback that asks for `frames`; `now` in steady-clock seconds.
    void OnBuffer(int frames, double now);
    // Frames handed to the device by the end of the buffer being played at `now`, on the line
    // (fractional). False until the line has settled on a few buffers. A moment before the last
    // callback reads back along the line (a frame whose thread was held up while callbacks came).
    bool FramesAt(double now, double& frames) const;
    // The device's frames per second as measured, over the nominal rate (1 before it is known).
    double RateRatio() const;
    // The largest distance of a callback from the line since the start, seconds (how much was smoothed).
    double LargestJitter() const { return largestJitter_.load(std::memory_order_relaxed); }
    void Reset();

    int nominalRate = 48000;

    static double Now();  // steady-clock seconds, as OnBuffer and FramesAt take them

private:
    // Device thread only.
    double t0_ = 0, t1_ = 0, period_ = 0;
    int64_t framesBefore_ = 0;  // frames of every buffer before the current one
    int64_t buffers_ = 0;
    int frames_ = 0;

    // Published under a sequence count (odd while being written).
    std::atomic<uint32_t> seq_{0};
    std::atomic<double> pubT0_{0}, pubT1_{0}, pubPeriod_{0};
    std::atomic<int64_t> pubFramesEnd_{0};  // frames handed once the buffer of the period at t0 is mixed
    std::atomic<int> pubFrames_{0};
    std::atomic<bool> settled_{false};
    std::atomic<double> largestJitter_{0};
};

}  // namespace Engine
