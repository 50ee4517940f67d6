// Mixer cost: 4 sources at pitch 1.6 (the endless-mode speed-up range), mixing 1 s of output per
// iteration on the virtual device. The streamed cases include keeping the stream rings filled.
#include <benchmark/benchmark.h>
#include <sndfile.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"

namespace {

using namespace Engine;

// Writes a stereo 440 Hz tone to a temporary folder named after the process id, so runs in
// parallel do not share files. Returns the path, or an empty string when the file cannot be
// opened.
std::string WriteTone(int format, const char* name, double seconds) {
    const auto folder = std::filesystem::temp_directory_path() / ("bb_audio_bench_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    std::string path = (folder / name).string();
    SF_INFO info{.samplerate = 44100, .channels = 2, .format = format};
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file) return {};
    const auto frames = static_cast<int64_t>(seconds * 44100);
    std::vector<float> block(8192);
    for (int64_t start = 0; start < frames; start += 4096) {
        // The last block is usually short: 30 s is 1,323,000 frames, so 322 full blocks and a
        // final one of 4,088.
        const int64_t count = std::min<int64_t>(4096, frames - start);
        for (int64_t i = 0; i < count; ++i) {
            // The phase comes from the absolute frame number, so the sine runs on across block
            // borders without a jump.
            const auto v = static_cast<float>(
                0.3 * std::sin(2.0 * std::numbers::pi * 440.0 * static_cast<double>(start + i) / 44100));
            block[static_cast<size_t>(i * 2)] = v;
            block[static_cast<size_t>(i * 2 + 1)] = v;
        }
        sf_writef_float(file, block.data(), count);
    }
    sf_close(file);
    return path;
}

// Shared body of the three cases, which differ only in file format and load type. The tone is
// written and loaded before the timed loop, so neither counts towards the result.
void MixFourSources(benchmark::State& state, int format, const char* name, AudioClipLoadType loadType) {
    Debug::SetConsoleEnabled(false);
    const std::string path = WriteTone(format, name, 30.0);
    Audio::Init(AudioMode::Virtual);
    auto clip = AudioClip::Load(path, loadType);
    if (!clip) {
        state.SkipWithError("cannot write or load the clip");
        return;
    }
    std::vector<std::unique_ptr<AudioSource>> sources;
    for (int i = 0; i < 4; ++i) {
        auto source = std::make_unique<AudioSource>();
        source->SetClip(clip);
        // At pitch 1.6 the 30 s clip lasts under 19 s of output; without looping, later iterations
        // would mix silence.
        source->SetLoop(true);
        source->SetPitch(1.6f);
        source->SetVolume(0.25f);
        // Starts at 0, 3, 6 and 9 s, so the sources read different parts of the clip.
        source->SetTime(i * 3.0);
        source->Play();
        sources.push_back(std::move(source));
    }
    Audio::AdvanceVirtual(0.1);  // fill the rings before timing
    for (auto _ : state) {
        Audio::AdvanceVirtual(1.0);
        Audio::Update();
    }
    // One iteration mixes one second of output, so iterations per second is the speed against real
    // time: 5 ms per iteration gives 200.
    state.counters["realtime_x"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                      benchmark::Counter::kIsRate);
    state.counters["underruns"] = static_cast<double>(Audio::Stats().underruns);
    // Destroys the sources while the audio system is still up; left to the end of the scope, they
    // would go after Shutdown.
    sources.clear();
    Audio::Shutdown();
    std::filesystem::remove_all(std::filesystem::path(path).parent_path());
}

void BM_MixFourDecodedSourcesPitch1_6(benchmark::State& state) {
    MixFourSources(state, SF_FORMAT_WAV | SF_FORMAT_PCM_16, "decoded.wav", AudioClipLoadType::DecompressOnLoad);
}
void BM_MixFourStreamingWavSourcesPitch1_6(benchmark::State& state) {
    MixFourSources(state, SF_FORMAT_WAV | SF_FORMAT_PCM_16, "streamed.wav", AudioClipLoadType::Streaming);
}
void BM_MixFourStreamingOggSourcesPitch1_6(benchmark::State& state) {
    MixFourSources(state, SF_FORMAT_OGG | SF_FORMAT_VORBIS, "streamed.ogg", AudioClipLoadType::Streaming);
}

BENCHMARK(BM_MixFourDecodedSourcesPitch1_6)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MixFourStreamingWavSourcesPitch1_6)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MixFourStreamingOggSourcesPitch1_6)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
