/*
 * Drives AudioSource on the virtual device and checks both the position it reports and the samples
 * that come out. Each test writes a clip whose signal makes the answer computable: a constant
 * shows gain, a ramp shows which frame was played, a sine shows seams. Time moves through
 * Audio::AdvanceVirtual, and Left then reads captured output by frame number at 48 kHz, so 0.5 s
 * is frame 24000 even for a 44.1 kHz clip.
 */
#include <sndfile.h>

#include <algorithm>
#include <cmath>

#include "AudioTestClips.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"

namespace {

using namespace Engine;
using AudioTest::VirtualAudioTest;

// Float samples come back as written, where 16-bit ones would be rounded by up to about 1.5e-5,
// too coarse for the 1e-6 comparisons below.
constexpr int kWavFloat = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
// One output frame in seconds, the usual tolerance for a position.
constexpr double kFrame = 1.0 / 48000.0;

class AudioSourceTest : public VirtualAudioTest {
protected:
    // Writes a mono clip and loads it. The checks are EXPECT because ASSERT can't be used in a
    // function that returns a value, so after a failure the caller goes on with whatever Load
    // gave.
    std::shared_ptr<AudioClip> Clip(const std::string& name, int rate, double seconds,
                                    const AudioTest::Generator& generator) {
        const std::string path = PathOf(name);
        EXPECT_TRUE(AudioTest::WriteClip(path, kWavFloat, rate, 1, std::llround(seconds * rate), generator));
        auto clip = AudioClip::Load("file://" + path);
        EXPECT_NE(clip, nullptr);
        return clip;
    }
};

TEST_F(AudioSourceTest, PauseAndResumeKeepThePosition) {
    AudioSource source;
    source.SetClip(Clip("tone.wav", 48000, 3.0, AudioTest::Sine(440, 48000, 0.5f)));
    source.Play();
    Audio::AdvanceVirtual(1.0);
    EXPECT_NEAR(source.Time(), 1.0, kFrame);
    source.Pause();
    EXPECT_FALSE(source.IsPlaying());
    Audio::AdvanceVirtual(0.5);
    EXPECT_NEAR(source.Time(), 1.0, kFrame);
    // Output frames 48000 to 72000 are exactly the half second spent paused. They must be zero
    // from the first one, so a fade-out after Pause would fail here.
    const std::vector<float> paused = Left(48000, 72000);
    EXPECT_TRUE(std::all_of(paused.begin(), paused.end(), [](float s) { return s == 0.0f; }));

    source.UnPause();
    EXPECT_TRUE(source.IsPlaying());
    Audio::AdvanceVirtual(0.25);
    EXPECT_NEAR(source.Time(), 1.25, kFrame);

    // Play while paused starts from the paused position too, not from the start.
    source.Pause();
    source.Play();
    Audio::AdvanceVirtual(0.25);
    EXPECT_NEAR(source.Time(), 1.5, kFrame);

    source.Stop();
    EXPECT_EQ(source.Time(), 0.0);
    source.UnPause();  // nothing to resume after a stop
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, LoopWrapsWithoutASeam) {
    // 441 whole cycles in one second at 44.1 kHz: the wrap joins the end to the start smoothly.
    AudioSource source;
    source.SetClip(Clip("loop.wav", 44100, 1.0, AudioTest::Sine(441, 44100, 0.5f)));
    source.SetLoop(true);
    source.Play();
    Audio::AdvanceVirtual(2.5);
    EXPECT_TRUE(source.IsPlaying());
    // 2.5 s through a 1 s clip is two wraps and a half.
    EXPECT_NEAR(source.Time(), 0.5, 1.0 / 44100);

    const std::vector<float> left = Left(0, 120000);
    // The steepest step of the sine between two output frames, 0.5 * 2 * pi * 441 / 48000 =
    // 0.0289, plus 5 %. A click at either wrap would exceed it.
    const float maxStep = 0.5f * 2.0f * 3.14159265f * 441.0f / 48000.0f * 1.05f;
    float worst = 0.0f;
    for (size_t i = 1; i < left.size(); ++i) worst = std::max(worst, std::abs(left[i] - left[i - 1]));
    EXPECT_LT(worst, maxStep);
}

TEST_F(AudioSourceTest, PitchTwoPlaysAClipInHalfTheTime) {
    AudioSource source;
    source.SetClip(Clip("second.wav", 44100, 1.0, AudioTest::Constant(0.5f)));
    source.SetPitch(2.0f);
    source.Play();
    Audio::AdvanceVirtual(0.49);
    EXPECT_TRUE(source.IsPlaying());
    // 0.49 s at double speed is 0.98 s of the clip; the tolerance is two clip frames.
    EXPECT_NEAR(source.Time(), 0.98, 2.0 / 44100);
    Audio::AdvanceVirtual(0.02);
    EXPECT_FALSE(source.IsPlaying());
    // A source that runs out stops by itself and goes back to the start.
    EXPECT_EQ(source.Time(), 0.0);
    // The clip ends at output frame 24000, so sound is expected just before it and silence just
    // after.
    EXPECT_FLOAT_EQ(Left(23990, 23991)[0], 0.5f);
    EXPECT_EQ(Left(24001, 24002)[0], 0.0f);
}

TEST_F(AudioSourceTest, PitchIsClampedToItsRange) {
    AudioSource source;
    source.SetPitch(0.1f);
    EXPECT_FLOAT_EQ(source.Pitch(), 0.5f);
    source.SetPitch(9.0f);
    EXPECT_FLOAT_EQ(source.Pitch(), 3.0f);
}

TEST_F(AudioSourceTest, MuteGivesSilenceButTimeAdvances) {
    AudioSource source;
    source.SetClip(Clip("tone.wav", 48000, 2.0, AudioTest::Sine(440, 48000, 0.5f)));
    source.SetMute(true);
    source.Play();
    Audio::AdvanceVirtual(0.5);
    EXPECT_NEAR(source.Time(), 0.5, kFrame);
    const std::vector<float> left = Left(0, 24000);
    EXPECT_TRUE(std::all_of(left.begin(), left.end(), [](float s) { return s == 0.0f; }));
    source.SetMute(false);
    Audio::AdvanceVirtual(0.1);
    const std::vector<float> unmuted = Left(24000, 28800);
    // 0.1 s holds 44 cycles of the sine, so its peak near 0.5 is certain to be in the window.
    EXPECT_GT(*std::max_element(unmuted.begin(), unmuted.end()), 0.4f);
}

TEST_F(AudioSourceTest, TwoSourcesCrossfadeAndMix) {
    AudioSource a;
    AudioSource b;
    a.SetClip(Clip("a.wav", 48000, 2.0, AudioTest::Constant(0.25f)));
    b.SetClip(Clip("b.wav", 48000, 2.0, AudioTest::Constant(0.5f)));
    b.SetVolume(0.0f);
    a.Play();
    b.Play();
    constexpr int kSteps = 50;
    // The level before the first step: a at full volume, b silent.
    float previous = 0.25f;
    for (int step = 1; step <= kSteps; ++step) {
        const float t = static_cast<float>(step) / kSteps;
        a.SetVolume(1.0f - t);
        b.SetVolume(t);
        Audio::AdvanceVirtual(0.01);
        // Both clips are constant, so the mix is a plain sum; at step 25 it is 0.125 + 0.25 =
        // 0.375.
        const float expected = (1.0f - t) * 0.25f + t * 0.5f;
        const std::vector<float> block = Left((step - 1) * 480, step * 480);
        ASSERT_EQ(block.size(), 480u);
        // A volume change may be spread over the block, but must be complete by its last frame.
        EXPECT_NEAR(block.back(), expected, 1e-5f) << "step " << step;
        for (float s : block) {  // the ramp stays between the two settings
            EXPECT_GE(s, std::min(previous, expected) - 1e-5f);
            EXPECT_LE(s, std::max(previous, expected) + 1e-5f);
        }
        previous = expected;
    }
    EXPECT_NEAR(a.Time(), 0.5, kFrame);
    EXPECT_NEAR(b.Time(), 0.5, kFrame);
}

TEST_F(AudioSourceTest, ListenerVolumeAndPauseApplyToEverySource) {
    AudioSource source;
    source.SetClip(Clip("dc.wav", 48000, 2.0, AudioTest::Constant(0.5f)));
    source.Play();
    AudioListener::SetVolume(0.5f);
    Audio::AdvanceVirtual(0.1);
    // Read at the end of the block, once the volume has settled: 0.5 * 0.5.
    EXPECT_NEAR(Left(4799, 4800)[0], 0.25f, 1e-6f);
    AudioListener::SetPause(true);
    Audio::AdvanceVirtual(0.1);
    EXPECT_NEAR(source.Time(), 0.1, kFrame);
    EXPECT_EQ(Left(9599, 9600)[0], 0.0f);
    // The listener's settings are global, so they are put back for the tests that follow.
    AudioListener::SetPause(false);
    AudioListener::SetVolume(1.0f);
}

TEST_F(AudioSourceTest, TimeSetAndGetAreSampleAccurate) {
    // A ramp clip: the value of each frame tells which frame was played.
    AudioSource exact;
    exact.SetClip(
        Clip("ramp48.wav", 48000, 1.0, [](int64_t frame, int) { return static_cast<float>(frame) / 48000.0f; }));
    exact.SetTimeSamples(12345);
    EXPECT_EQ(exact.TimeSamples(), 12345);
    exact.Play();
    Audio::AdvanceVirtual(0.1);
    // Positions count clip frames. Here the clip and the output share a rate, so 0.1 s is 4800 of
    // them.
    EXPECT_EQ(exact.TimeSamples(), 12345 + 4800);
    EXPECT_FLOAT_EQ(Left(0, 1)[0], 12345.0f / 48000.0f);
    exact.Stop();

    AudioSource converted;
    converted.SetClip(Clip("ramp44.wav", 44100, 3.0, AudioTest::Constant(0.0f)));
    converted.SetTime(0.5);
    EXPECT_EQ(converted.TimeSamples(), 22050);
    EXPECT_DOUBLE_EQ(converted.Time(), 0.5);
    converted.Play();
    Audio::AdvanceVirtual(1.0);
    // One second moves a 44.1 kHz clip by 44100 frames, not by the 48000 put out.
    EXPECT_EQ(converted.TimeSamples(), 22050 + 44100);
    converted.SetTime(2.25);
    EXPECT_DOUBLE_EQ(converted.Time(), 2.25);  // readable at once, before the mixer has run
    Audio::AdvanceVirtual(0.25);
    EXPECT_NEAR(converted.Time(), 2.5, 1e-9);
}

TEST_F(AudioSourceTest, OneShotsMixOverTheSourceAndFollowItsVolume) {
    auto effect = Clip("click.wav", 48000, 0.05, AudioTest::Constant(0.5f));
    AudioSource source;
    source.SetVolume(0.5f);
    source.PlayOneShot(effect, 0.5f);
    source.PlayOneShot(effect, 1.0f);
    Audio::AdvanceVirtual(0.01);
    // Source volume times the sum of the two one-shot scales: 0.5 * 0.5 * 1.5 = 0.375. The source
    // itself has no clip and was never started.
    EXPECT_NEAR(Left(479, 480)[0], 0.5f * 0.5f * (0.5f + 1.0f), 1e-6f);
    Audio::AdvanceVirtual(0.1);
    // The effect lasts 2400 frames, so frame 3000 lies past its end.
    EXPECT_EQ(Left(3000, 3001)[0], 0.0f);
    EXPECT_EQ(Audio::Stats().voicesInUse, 1);  // the finished one-shots gave their voices back
}

TEST_F(AudioSourceTest, DestroyingPlayingSourcesIsSafe) {
    auto clip = Clip("tone.wav", 48000, 1.0, AudioTest::Sine(440, 48000, 0.5f));
    for (int i = 0; i < 100; ++i) {
        auto source = std::make_unique<AudioSource>();
        source->SetClip(clip);
        source->Play();
        source->PlayOneShot(clip);
        Audio::AdvanceVirtual(0.005);
        // Destroyed 5 ms into a 1 s clip, with both its main sound and a one-shot still playing.
        source.reset();
    }
    Audio::AdvanceVirtual(0.01);
    Audio::Update();
    EXPECT_EQ(Audio::Stats().voicesInUse, 0);
    // Only the local pointer is left; a reference kept by any of the 100 rounds would raise the
    // count.
    EXPECT_EQ(clip.use_count(), 1);
}

TEST_F(AudioSourceTest, SourcesKeepTheirSettingsWhileAudioIsOff) {
    AudioSource source;
    source.SetClip(Clip("tone.wav", 48000, 2.0, AudioTest::Sine(440, 48000, 0.5f)));
    // The mode changes under a living source, which must keep its clip and position through both
    // switches.
    Audio::Init(AudioMode::Off);
    source.SetTime(1.5);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_DOUBLE_EQ(source.Time(), 1.5);
    Audio::Init(AudioMode::Virtual);
    Audio::SetVirtualCapture(true);
    source.Play();
    Audio::AdvanceVirtual(0.25);
    EXPECT_NEAR(source.Time(), 1.75, kFrame);
}

}  // namespace
