/*
 * Plays a ten-minute clip that is streamed from disk and checks position, output, memory use and
 * looping. The fixture writes and loads the clip before each test; the sawtooth in it lets one
 * output sample prove which part of a second was played. Clip frames run at 8 kHz and captured
 * output at 48 kHz, so one clip frame spans six output frames.
 */
#include <sndfile.h>

#include "AudioTestClips.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"

namespace {

using namespace Engine;

constexpr int kRate = 8000;
constexpr int64_t kMinutes = 10;
// 4,800,000 frames.
constexpr int64_t kFrames = kMinutes * 60 * kRate;

// Ten minutes of a one-second sawtooth: a frame's value tells where in its second it lies.
class AudioStreamTest : public AudioTest::VirtualAudioTest {
protected:
    void SetUp() override {
        VirtualAudioTest::SetUp();
        path_ = PathOf("long.wav");
        ASSERT_TRUE(
            AudioTest::WriteClip(path_, SF_FORMAT_WAV | SF_FORMAT_PCM_16, kRate, 1, kFrames,
                                 [](int64_t frame, int) { return 0.5f * static_cast<float>(frame % kRate) / kRate; }));
        // If this or the write fails, GoogleTest skips the test body, so the tests use clip_
        // without checking it.
        clip_ = AudioClip::Load("file://" + path_);
        ASSERT_NE(clip_, nullptr);
    }

    std::string path_;
    std::shared_ptr<AudioClip> clip_;
};

TEST_F(AudioStreamTest, ALongClipPlaysWithoutBeingDecodedFirst) {
    ASSERT_TRUE(clip_->IsStreaming());
    EXPECT_EQ(clip_->Samples(), kFrames);
    AudioSource source;
    source.SetClip(clip_);
    source.Play();
    Audio::AdvanceVirtual(2.0);
    EXPECT_NEAR(source.Time(), 2.0, 1.0 / kRate);
    EXPECT_NEAR(Left(48000 + 24000, 48000 + 24001)[0], 0.25f, 1e-3f);  // half way through the third second

    const AudioStats stats = Audio::Stats();
    EXPECT_EQ(stats.streams, 1);
    EXPECT_LE(stats.streamBufferBytes, size_t{512} * 1024);
    // What was played plus at most one ring ahead; nowhere near the whole clip.
    EXPECT_LE(stats.streamFramesDecoded, 2 * kRate + 12 * 4096);
    EXPECT_EQ(stats.underruns, 0);
}

TEST_F(AudioStreamTest, SeekingAStreamLandsOnTheExactFrame) {
    AudioSource source;
    source.SetClip(clip_);
    source.Play();
    Audio::AdvanceVirtual(0.5);
    // Frame 4786000, which is 2000 frames into its second and so has the value 0.125.
    source.SetTimeSamples(kFrames - 2 * kRate + 2000);  // a quarter into the second-to-last second
    // Drops what was captured before the seek, so that index 0 is the first frame after it.
    Audio::ClearVirtualOutput();
    Audio::AdvanceVirtual(0.5);
    EXPECT_NEAR(Left(0, 1)[0], 0.5f * 2000 / kRate, 1e-4f);
    EXPECT_EQ(source.TimeSamples(), kFrames - 2 * kRate + 2000 + kRate / 2);
}

TEST_F(AudioStreamTest, AStreamLoopsBackToItsStart) {
    AudioSource source;
    source.SetClip(clip_);
    source.SetLoop(true);
    source.SetTime(static_cast<double>(kFrames) / kRate - 0.5);
    source.Play();
    Audio::AdvanceVirtual(1.0);
    EXPECT_TRUE(source.IsPlaying());
    // Half a second to the end, then half a second from the start.
    EXPECT_NEAR(source.Time(), 0.5, 1.0 / kRate);
    EXPECT_NEAR(Left(48000 - 1, 48000)[0], 0.25f, 1e-3f);

    source.SetLoop(false);
    source.SetTime(static_cast<double>(kFrames) / kRate - 0.5);
    // Only 0.5 s is left and looping is off, so the source runs out and rewinds.
    Audio::AdvanceVirtual(0.6);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.Time(), 0.0);
}

TEST_F(AudioStreamTest, MusicPositionFollowsTheRunClock) {
    AudioSource source;
    source.SetClip(clip_);
    source.Play();
    double clock = 0.0;
    for (int frame = 0; frame < 300; ++frame) {
        // 1/90 s is 533.33 output frames. The fraction has to be carried from call to call:
        // dropping it would lose about 67 frames, or 1.4 ms, over the 200 short steps, well past
        // the 0.15 ms allowed.
        const double dt = (frame % 3 == 0) ? 1.0 / 60 : 1.0 / 90;
        clock += dt;
        Audio::AdvanceVirtual(dt);
        Audio::Update();
        ASSERT_NEAR(source.Time(), clock, 1.0 / 48000 + 1.0 / kRate) << "frame " << frame;
    }
}

}  // namespace
