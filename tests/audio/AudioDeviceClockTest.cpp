// The real device's smoothed clock: callbacks that come late, bunched or at a rate off the
// nominal one give a line that stays on the device's steady playing, and a stall restarts it.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "platform/audio/AudioDeviceClock.h"

namespace Engine {
namespace {

constexpr int kFrames = 256;

struct Case {
    const char* name;
    double rate;     // frames a second the device really plays
    double lateMs;   // the largest lateness of a callback (uniform 0..lateMs)
    int bunchEvery;  // every so many callbacks one comes a whole period late and the next at once
};

TEST(AudioDeviceClockTest, LateAndBunchedCallbacksStayOnTheSteadyLine) {
    for (const Case c : {Case{"steady", 48000, 0, 0}, Case{"late by up to 3 ms", 48000, 3, 0},
                         Case{"bunched", 48000, 0.5, 50}, Case{"5% fast and late", 50400, 2, 0}}) {
        AudioDeviceClock clock;
        std::mt19937 random(7);
        std::uniform_real_distribution<double> late(0, c.lateMs / 1000.0);
        const double period = kFrames / c.rate;
        double worst = 0;
        for (int k = 0; k < 4000; ++k) {
            // The device needs buffer k at k periods; its thread runs a little after that.
            double at = k * period + late(random);
            if (c.bunchEvery > 0 && k % c.bunchEvery == 1) at += period;
            clock.OnBuffer(kFrames, at);
            if (k < 1000) continue;  // settling
            // Read between this callback and the next one, where the picture would.
            const double now = k * period + period * 0.5;
            double frames = 0;
            ASSERT_TRUE(clock.FramesAt(now, frames)) << c.name;
            // Steady playing: by the end of the buffer asked for at k, (k + 1) buffers were handed.
            const double ideal = (k + 1) * kFrames + 0.5 * kFrames;
            worst = std::max(worst, std::fabs(frames - ideal) / c.rate);
        }
        // The callbacks' lateness averages into a fixed lag of half the largest lateness at most.
        EXPECT_LT(worst * 1000.0, c.lateMs / 2 + 1.0) << c.name;
        EXPECT_NEAR(clock.RateRatio(), c.rate / 48000.0, 0.002) << c.name;
    }
}

// A song starts a moment after the device opens, while the line is still learning the device's
// rate: the line is on the callbacks within a third of a second even for a device playing 6 %
// fast (SDL's dummy driver), and a moment several periods before the last callback reads back
// along the line (a frame whose thread was held up while two callbacks came).
TEST(AudioDeviceClockTest, TheLineLocksOnSoonAfterOpeningAndReadsBackAlongItself) {
    for (const double lateMs : {0.0, 1.0}) {
        AudioDeviceClock clock;
        std::mt19937 random(11);
        std::uniform_real_distribution<double> late(0, lateMs / 1000.0);
        const double rate = 51200, period = kFrames / rate;
        double worst = 0, worstBack = 0;
        for (int k = 0; k < 600; ++k) {
            clock.OnBuffer(kFrames, k * period + late(random));
            if (k * period < 0.33) continue;
            for (const double back : {0.5, -1.5, -4.5}) {
                double frames = 0;
                ASSERT_TRUE(clock.FramesAt(k * period + back * period, frames)) << lateMs;
                const double off = std::fabs(frames - ((k + 1) * kFrames + back * kFrames)) / rate * 1000.0;
                (back > 0 ? worst : worstBack) = std::max(back > 0 ? worst : worstBack, off);
            }
        }
        EXPECT_LT(worst, 0.6 + lateMs / 2) << lateMs;
        EXPECT_LT(worstBack, 0.6 + lateMs / 2) << lateMs;
    }
}

TEST(AudioDeviceClockTest, NothingBeforeItSettlesAndAStallStartsItAgain) {
    AudioDeviceClock clock;
    const double period = kFrames / 48000.0;
    double frames = 0;
    clock.OnBuffer(kFrames, 0);
    EXPECT_FALSE(clock.FramesAt(0.001, frames));
    EXPECT_DOUBLE_EQ(clock.RateRatio(), 1.0);
    for (int k = 1; k < 100; ++k) clock.OnBuffer(kFrames, k * period);
    ASSERT_TRUE(clock.FramesAt(99.5 * period, frames));
    // Half a second without a callback: the line starts again from the next one.
    clock.OnBuffer(kFrames, 99 * period + 0.5);
    EXPECT_FALSE(clock.FramesAt(99 * period + 0.501, frames));
    // A device that stops asking stops the line two periods on instead of running away.
    for (int k = 1; k < 20; ++k) clock.OnBuffer(kFrames, 99 * period + 0.5 + k * period);
    double a = 0, b = 0;
    ASSERT_TRUE(clock.FramesAt(99 * period + 0.5 + 25 * period, a));
    ASSERT_TRUE(clock.FramesAt(99 * period + 0.5 + 60 * period, b));
    EXPECT_DOUBLE_EQ(a, b);
}

}  // namespace
}  // namespace Engine
