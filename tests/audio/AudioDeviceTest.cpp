/*
 * Starts audio in device, virtual and off mode and checks the mode, latency and frame count it
 * then reports. SDL's driver is picked through an environment variable, which has to be set before
 * Audio::Init opens the device.
 */
#include <cstdlib>

#include "AudioTestClips.h"
#include "platform/audio/Audio.h"
#include "platform/core/Log.h"

namespace {

using namespace Engine;

class AudioDeviceTest : public ::testing::Test {
protected:
    // Both the audio system and the environment outlive a single test, so each is put back here; a
    // leftover driver name would steer the next device opened in this process.
    void TearDown() override {
        Audio::Shutdown();
        unsetenv("SDL_AUDIODRIVER");
    }
};

TEST_F(AudioDeviceTest, NoSoundCardFallsBackToTheVirtualDevice) {
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    LogCapture log;
    Audio::Init(AudioMode::Device);
    EXPECT_EQ(Audio::Mode(), AudioMode::Virtual);
    EXPECT_TRUE(log.ContainsSubstring("; using the virtual device"));
    EXPECT_EQ(Audio::OutputLatency(), 0.0);
    Audio::AdvanceVirtual(0.1);
    // 0.1 s at 48000 Hz: the fallback device really runs.
    EXPECT_EQ(Audio::VirtualFramesPlayed(), 4800);
}

TEST_F(AudioDeviceTest, TheDeviceReportsItsLatencyWhenItOpens) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    LogCapture log;
    Audio::Init(AudioMode::Device);
    ASSERT_EQ(Audio::Mode(), AudioMode::Device);
    EXPECT_GT(Audio::OutputBufferFrames(), 0);
    EXPECT_DOUBLE_EQ(Audio::OutputLatency(), Audio::OutputBufferFrames() / 48000.0);
    EXPECT_TRUE(log.ContainsSubstring("[Audio] Device opened: 48000 Hz, 2 channels, "));
    // A browser's output path lies past SDL's buffer: what it reports adds to the buffer.
    Audio::SetReportedOutputLatency(0.031);
    EXPECT_DOUBLE_EQ(Audio::OutputLatency(), Audio::OutputBufferFrames() / 48000.0 + 0.031);
    Audio::SetReportedOutputLatency(-1);
    EXPECT_DOUBLE_EQ(Audio::OutputLatency(), Audio::OutputBufferFrames() / 48000.0) << "no negative latency";
    Audio::SetReportedOutputLatency(0.031);
    Audio::Init(AudioMode::Device);
    EXPECT_DOUBLE_EQ(Audio::OutputLatency(), Audio::OutputBufferFrames() / 48000.0) << "a new device reports afresh";
}

TEST_F(AudioDeviceTest, OffModeRunsNothing) {
    Audio::Init(AudioMode::Off);
    EXPECT_EQ(Audio::Mode(), AudioMode::Off);
    Audio::AdvanceVirtual(1.0);
    Audio::Update();
    // The same call on the virtual device would have counted 48000 frames.
    EXPECT_EQ(Audio::VirtualFramesPlayed(), 0);
}

}  // namespace
