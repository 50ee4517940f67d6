#include "platform/audio/AudioDeviceClock.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace Engine {
namespace {
constexpr int64_t kSettleBuffers = 8;  // buffers before the line is trusted
}  // namespace

double AudioDeviceClock::Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void AudioDeviceClock::Reset() {
    buffers_ = 0;
    framesBefore_ = 0;
    settled_.store(false, std::memory_order_relaxed);
    largestJitter_.store(0, std::memory_order_relaxed);
}

void AudioDeviceClock::OnBuffer(int frames, double now) {
    if (buffers_ > 0) framesBefore_ += frames_;
    const double nominal = static_cast<double>(frames) / nominalRate;
    const bool restart = buffers_ == 0 || frames != frames_ || std::fabs(now - t1_) > resetPeriods * period_;
    frames_ = frames;
    if (restart) {
        // First buffer, a new buffer size or a stall: the line starts again from this callback.
        t0_ = now;
        period_ = nominal;
        t1_ = now + period_;
        buffers_ = 1;
    } else {
        // The loop filter: e is how far this callback is off the line; the period learns from it.
        // Wide at first, so a device off its nominal rate is locked onto within a fraction of a
        // second; then narrowing to the smooth bandwidth.
        const double elapsed = static_cast<double>(buffers_) * nominal;
        const double share = acquireSeconds > 0 ? std::clamp(1.0 - elapsed / acquireSeconds, 0.0, 1.0) : 0.0;
        const double bandwidth = bandwidthHz + (std::max(acquireHz, bandwidthHz) - bandwidthHz) * share;
        const double omega = 2.0 * 3.14159265358979 * bandwidth * period_;
        const double e = now - t1_;
        t0_ = t1_;
        t1_ += std::sqrt(2.0) * omega * e + period_;
        period_ += omega * omega * e;
        period_ = std::clamp(period_, nominal * 0.5, nominal * 2.0);
        ++buffers_;
        if (buffers_ > kSettleBuffers && std::fabs(e) > largestJitter_.load(std::memory_order_relaxed))
            largestJitter_.store(std::fabs(e), std::memory_order_relaxed);
    }
    const uint32_t s = seq_.load(std::memory_order_relaxed);
    seq_.store(s + 1, std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_release);
    pubT0_.store(t0_, std::memory_order_relaxed);
    pubT1_.store(t1_, std::memory_order_relaxed);
    pubPeriod_.store(period_, std::memory_order_relaxed);
    pubFramesEnd_.store(framesBefore_ + frames, std::memory_order_relaxed);
    pubFrames_.store(frames, std::memory_order_relaxed);
    settled_.store(buffers_ > kSettleBuffers, std::memory_order_relaxed);
    seq_.store(s + 2, std::memory_order_release);
}

bool AudioDeviceClock::FramesAt(double now, double& frames) const {
    for (int attempt = 0; attempt < 100; ++attempt) {
        const uint32_t s = seq_.load(std::memory_order_acquire);
        if (s & 1u) continue;
        const double t0 = pubT0_.load(std::memory_order_relaxed);
        const double t1 = pubT1_.load(std::memory_order_relaxed);
        const int64_t end = pubFramesEnd_.load(std::memory_order_relaxed);
        const int n = pubFrames_.load(std::memory_order_relaxed);
        const bool settled = settled_.load(std::memory_order_relaxed);
        std::atomic_thread_fence(std::memory_order_acquire);
        if (seq_.load(std::memory_order_relaxed) != s) continue;
        if (!settled || t1 <= t0) return false;
        // Between callbacks the line runs on; a device that stopped asking stops it two periods on.
        // Back from the last callback it holds as far as a restart would.
        const double along = std::clamp((now - t0) / (t1 - t0), -resetPeriods, 2.0);
        frames = static_cast<double>(end) + along * n;
        return true;
    }
    return false;
}

double AudioDeviceClock::RateRatio() const {
    for (int attempt = 0; attempt < 100; ++attempt) {
        const uint32_t s = seq_.load(std::memory_order_acquire);
        if (s & 1u) continue;
        const double period = pubPeriod_.load(std::memory_order_relaxed);
        const int n = pubFrames_.load(std::memory_order_relaxed);
        const bool settled = settled_.load(std::memory_order_relaxed);
        std::atomic_thread_fence(std::memory_order_acquire);
        if (seq_.load(std::memory_order_relaxed) != s) continue;
        if (!settled || period <= 0 || n <= 0) return 1.0;
        return std::clamp(static_cast<double>(n) / period / nominalRate, 0.5, 2.0);
    }
    return 1.0;
}

}  // namespace Engine
