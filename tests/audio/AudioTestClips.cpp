/*
 * Renders sample functions into audio files through libsndfile and reads back what the engine's
 * virtual audio device put out. A test can make a generator, write it as a clip inside the
 * fixture's folder, and compare the captured left channel with the values the generator gives. The
 * fixture starts the engine's audio before each test and shuts it down afterwards, so every test
 * has its own device session and its own folder.
 */
#include "AudioTestClips.h"

#include <sndfile.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioListener.h"

namespace AudioTest {

// Samples the generator in blocks of at most 4096 frames, so memory use doesn't grow with the
// clip: 10000 frames go out as 4096, 4096 and 1808. A short write ends the loop.
bool WriteClip(const std::string& path, int format, int rate, int channels, int64_t frames,
               const Generator& generator) {
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file) return false;
    constexpr int64_t kBlock = 4096;
    std::vector<float> block(static_cast<size_t>(kBlock * channels));
    bool ok = true;
    for (int64_t start = 0; start < frames && ok; start += kBlock) {
        const int64_t count = std::min(kBlock, frames - start);
        for (int64_t i = 0; i < count; ++i) {
            for (int c = 0; c < channels; ++c) block[static_cast<size_t>(i * channels + c)] = generator(start + i, c);
        }
        ok = sf_writef_float(file, block.data(), count) == count;
    }
    // The close stands first in the condition, so the handle is released even when a write has
    // failed.
    return sf_close(file) == 0 && ok;
}

Generator Sine(double frequency, int rate, float amplitude) {
    return [=](int64_t frame, int) {
        return amplitude *
               static_cast<float>(std::sin(2.0 * std::numbers::pi * frequency * static_cast<double>(frame) / rate));
    };
}

Generator Constant(float value) {
    return [=](int64_t, int) { return value; };
}

void VirtualAudioTest::SetUp() {
    std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(test.begin(), test.end(), '/', '_');  // parameterised names hold a slash
    // The process id and test name keep test processes running side by side out of each other's
    // folders.
    folder_ = std::filesystem::temp_directory_path() / ("bb_audio_" + std::to_string(getpid()) + "_" + test);
    std::filesystem::create_directories(folder_);
    Engine::AudioListener::SetVolume(1.0f);
    Engine::AudioListener::SetPause(false);
    Engine::Audio::Init(Engine::AudioMode::Virtual);
    Engine::Audio::SetVirtualCapture(true);
}

void VirtualAudioTest::TearDown() {
    Engine::Audio::Shutdown();
    std::error_code error;
    std::filesystem::remove_all(folder_, error);
}

std::vector<float> VirtualAudioTest::Left(int64_t from, int64_t to) const {
    const std::vector<float>& output = Engine::Audio::VirtualOutput();
    std::vector<float> left;
    // The output is interleaved stereo, so frame i has its left sample at index 2 * i. A range
    // past the captured end gives a shorter vector.
    for (int64_t i = from; i < to && static_cast<size_t>(i * 2) < output.size(); ++i)
        left.push_back(output[static_cast<size_t>(i * 2)]);
    return left;
}

}  // namespace AudioTest
