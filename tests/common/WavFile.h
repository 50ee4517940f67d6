#pragma once
// Writes test audio: interleaved stereo float samples at kWavRate as a 16-bit PCM WAV file.
// Include only in tests that link sndfile.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <filesystem>
#include <vector>

namespace TestCommon {

inline constexpr int kWavRate = 44100;

inline void WriteStereoWav(const std::filesystem::path& path, const std::vector<float>& interleaved) {
    SF_INFO info{};
    info.samplerate = kWavRate;
    info.channels = 2;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
    sf_writef_float(file, interleaved.data(), static_cast<sf_count_t>(interleaved.size() / 2));
    sf_close(file);
}

}  // namespace TestCommon
