/*
 * Writes tones and constant signals to disk with libsndfile, loads them back through AudioClip and
 * checks length, rate, channels, pitch and level. The format test runs once for each row of a
 * table: it plays the loaded clip through an AudioSource on a virtual device that the test
 * advances by hand, then measures the captured left channel. The other tests cover a missing file,
 * an address that is not local, and the choice between decoding and streaming when the caller
 * names no load type.
 */
#include <sndfile.h>

#include <chrono>
#include <cmath>
#include <ostream>
#include <thread>

#include "AudioTestClips.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioClipLoad.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"

namespace {

using namespace Engine;
using AudioTest::VirtualAudioTest;

struct FormatCase {
    const char* name;
    const char* file;
    int format;
    int rate;
    AudioClipLoadType loadType;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FormatCase; without it a failing case would be printed as raw bytes.
void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name << " (" << c.file << ")"; }

// The result becomes part of the test's name, so each row's name must be unique and hold only
// letters, digits and underscores.
std::string CaseName(const ::testing::TestParamInfo<FormatCase>& info) { return info.param.name; }

class AudioFormatTest : public VirtualAudioTest, public ::testing::WithParamInterface<FormatCase> {};

// A 440 Hz tone, written in each shipped format, decodes to the same length, rate and pitch, both
// decoded at load and streamed.
TEST_P(AudioFormatTest, DecodesAToneToTheRightLengthAndPitch) {
    const FormatCase& c = GetParam();
    const std::string path = PathOf(c.file);
    constexpr double kSeconds = 1.0;
    const auto frames = static_cast<int64_t>(kSeconds * c.rate);
    // Stops here if the file can't be written, as a codec left out of libsndfile would otherwise
    // show up as a loading failure.
    ASSERT_TRUE(AudioTest::WriteClip(path, c.format, c.rate, 2, frames, AudioTest::Sine(440, c.rate, 0.5f)))
        << "this libsndfile cannot write " << c.name;

    // The handle is polled until it is done; only then are its result, progress and clip read.
    auto load = AudioClip::LoadAsync("file://" + path, c.loadType);
    while (!load->IsDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_FALSE(load->Failed());
    EXPECT_FLOAT_EQ(load->Progress(), 1.0f);
    std::shared_ptr<AudioClip> clip = load->Clip();
    EXPECT_EQ(clip->Frequency(), c.rate);
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_EQ(clip->IsStreaming(), c.loadType == AudioClipLoadType::Streaming);
    // Lossy codecs may pad a frame's worth at either end.
    EXPECT_NEAR(static_cast<double>(clip->Samples()), static_cast<double>(frames), 2048.0);
    // The same 2048 frames of slack in seconds: about 46 ms at 44100 Hz and 93 ms at 22050 Hz.
    EXPECT_NEAR(clip->Length(), kSeconds, 2048.0 / c.rate);

    AudioSource source;
    source.SetClip(clip);
    source.Play();
    // Output runs at 48 kHz whatever the clip's rate, so 0.9 s gives 43200 frames and the window
    // below ends on the last one.
    Audio::AdvanceVirtual(0.9);
    // Count sign changes and the level over 0.1 .. 0.9 s (clear of codec start-up).
    const std::vector<float> left = Left(4800, 43200);
    int crossings = 0;
    double energy = 0.0;
    for (size_t i = 1; i < left.size(); ++i) {
        // Zero counts as positive, so a sample of exactly 0 between two signs adds one crossing,
        // not two.
        crossings += (left[i - 1] < 0.0f) != (left[i] < 0.0f) ? 1 : 0;
        energy += static_cast<double>(left[i]) * left[i];
    }
    // A sine changes sign twice a cycle: 2 * 440 * 0.8 = 704. Being off by 8 crossings means about
    // 5 Hz.
    EXPECT_NEAR(crossings, 2 * 440 * 0.8, 8);
    // The RMS of a sine with amplitude 0.5 is about 0.354.
    EXPECT_NEAR(std::sqrt(energy / static_cast<double>(left.size())), 0.5 / std::sqrt(2.0), 0.05);
}

constexpr auto kDecoded = AudioClipLoadType::DecompressOnLoad;
constexpr auto kStreamed = AudioClipLoadType::Streaming;

// Opus has no 44.1 kHz mode, hence 48000 in its rows. The other rates differ from the output's, so
// those rows go through rate conversion as well.
INSTANTIATE_TEST_SUITE_P(
    Formats, AudioFormatTest,
    ::testing::Values(FormatCase{"Wav", "tone.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, kDecoded},
                      FormatCase{"Ogg", "tone.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 44100, kDecoded},
                      FormatCase{"Opus", "tone.opus", SF_FORMAT_OGG | SF_FORMAT_OPUS, 48000, kDecoded},
                      FormatCase{"Flac", "tone.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 22050, kDecoded},
                      FormatCase{"Mp3", "tone.mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 44100, kDecoded},
                      FormatCase{"WavStreamed", "tone.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, kStreamed},
                      FormatCase{"OggStreamed", "tone.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 44100, kStreamed},
                      FormatCase{"OpusStreamed", "tone.opus", SF_FORMAT_OGG | SF_FORMAT_OPUS, 48000, kStreamed},
                      FormatCase{"FlacStreamed", "tone.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 22050, kStreamed},
                      FormatCase{"Mp3Streamed", "tone.mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 44100,
                                 kStreamed}),
    CaseName);

TEST_F(VirtualAudioTest, AMissingFileReportsFailureWithALogLine) {
    LogCapture log;
    EXPECT_EQ(AudioClip::Load("file:///no/such/folder/song.ogg"), nullptr);
    EXPECT_TRUE(log.ContainsSubstring("[Audio] Cannot load /no/such/folder/song.ogg: "));

    auto load = AudioClip::LoadAsync(PathOf("missing.mp3"));
    while (!load->IsDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(load->Failed());
    EXPECT_EQ(load->Clip(), nullptr);
    // One error for each failed load, blocking or asynchronous.
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 2);
}

TEST_F(VirtualAudioTest, OnlyLocalAddressesAreLoaded) {
    LogCapture log;
    EXPECT_EQ(AudioClip::Load("http://127.0.0.1/song.ogg"), nullptr);
    EXPECT_TRUE(log.Contains("[Audio] Cannot load http://127.0.0.1/song.ogg: only local file addresses are supported"));
}

// No load type is given, so Load decides by itself: 2 s is decoded, 11 s is streamed.
TEST_F(VirtualAudioTest, ShortClipsAreDecodedAndLongOnesStreamed) {
    const std::string shortPath = PathOf("short.wav");
    const std::string longPath = PathOf("long.wav");
    ASSERT_TRUE(AudioTest::WriteClip(shortPath, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 8000, 1, 8000 * 2,
                                     AudioTest::Constant(0.1f)));
    ASSERT_TRUE(AudioTest::WriteClip(longPath, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 8000, 1, 8000 * 11,
                                     AudioTest::Constant(0.1f)));
    auto shortClip = AudioClip::Load(shortPath);
    auto longClip = AudioClip::Load("file://" + longPath);
    EXPECT_FALSE(shortClip->IsStreaming());
    EXPECT_TRUE(longClip->IsStreaming());
    // The name is the file's, without folder or extension.
    EXPECT_EQ(longClip->Name(), "long");
    EXPECT_EQ(longClip->Samples(), 88000);
    EXPECT_DOUBLE_EQ(longClip->Length(), 11.0);
    EXPECT_EQ(longClip->Channels(), 1);
}

}  // namespace
