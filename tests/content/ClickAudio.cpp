/*
 * Makes test audio as interleaved stereo floats: a silent buffer into which short fading tones are
 * mixed at the grid times. Write stores such a buffer as a WAV, and Slurp reads a file back as raw
 * bytes.
 */
#include "content/ClickAudio.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <numbers>

#include "common/WavFile.h"

namespace ClickAudio {

std::vector<float> Clicks(double bpm, double offset, double seconds, float loudness) {
    const int rate = TestCommon::kWavRate;
    std::vector<float> samples(static_cast<size_t>(seconds * rate) * 2, 0.0f);
    for (double t = offset; t < seconds - 0.01; t += 60.0 / bpm) {
        const auto start = static_cast<size_t>(std::lround(t * rate));
        for (size_t i = 0; i < static_cast<size_t>(0.01 * rate) && start + i < samples.size() / 2; ++i) {
            const double x = static_cast<double>(i) / rate;
            // The burst lasts 10 ms and decays over 2 ms, so it ends near exp(-5), about 0.7% of
            // its level.
            const auto v = loudness *
                           static_cast<float>(std::sin(2 * std::numbers::pi * 1000 * x) * std::exp(-x / 0.002));
            samples[(start + i) * 2] = samples[(start + i) * 2 + 1] = v;
        }
    }
    return samples;
}

void Write(const std::filesystem::path& path, double bpm, double offset, double seconds, float loudness) {
    TestCommon::WriteStereoWav(path, Clicks(bpm, offset, seconds, loudness));
}

// A file that cannot be opened gives an empty string, not an error.
std::string Slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace ClickAudio
