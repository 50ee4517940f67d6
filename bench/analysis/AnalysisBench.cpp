// Beat-map analysis of a 3-minute song on one core (the budget is under a second): the onset
// envelope, the tempo path, the beats at each metrical level and the four tracks. The song is a
// drum groove at 128 BPM with a noise bed, mono at the analysis's rate, made once.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "analysis/BeatMapTracks.h"
#include "analysis/SongAnalysis.h"

namespace {

Analysis::MonoAudio Groove(double seconds) {
    constexpr int kRate = 22050;
    constexpr double kBeat = 60.0 / 128;
    Analysis::MonoAudio audio;
    audio.rate = kRate;
    audio.samples.resize(static_cast<size_t>(seconds * kRate));
    uint32_t noise = 12345;
    for (size_t i = 0; i < audio.samples.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double inBeat = std::fmod(t, kBeat), inEighth = std::fmod(t, kBeat / 2);
        const auto beat = static_cast<long>(t / kBeat);
        noise = noise * 1664525u + 1013904223u;
        const double white = static_cast<double>(noise >> 8) / (1 << 24) - 0.5;
        double v = 0.02 * white;
        v += 0.6 * std::sin(2 * std::numbers::pi * 55 * inBeat) * std::exp(-inBeat / 0.08);  // kick
        if (beat % 2 == 1) v += 0.3 * white * std::exp(-inBeat / 0.05);                      // snare
        v += 0.1 * white * std::exp(-inEighth / 0.01);                                       // hat
        audio.samples[i] = static_cast<float>(v);
    }
    return audio;
}

void BM_AnalyseThreeMinuteSong(benchmark::State& state) {
    const Analysis::MonoAudio audio = Groove(180);
    std::string error;
    for (auto _ : state) {
        auto song = Analysis::AnalyseSong(audio, {}, error);
        if (!song) {
            state.SkipWithError(error.c_str());
            return;
        }
        benchmark::DoNotOptimize(Analysis::BuildTracks(*song));
    }
}
BENCHMARK(BM_AnalyseThreeMinuteSong)->Unit(benchmark::kMillisecond);

}  // namespace
