#pragma once
// Test clips written with libsndfile into a temporary folder, and a fixture that runs the virtual device.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace AudioTest {

// Returns the value of channel `channel` at frame `frame`.
using Generator = std::function<float(int64_t frame, int channel)>;

// Writes a clip; format is a libsndfile SF_FORMAT_* major|minor pair. Returns false when this
// libsndfile cannot write the format.
bool WriteClip(const std::string& path, int format, int rate, int channels, int64_t frames, const Generator& generator);

Generator Sine(double frequency, int rate, float amplitude);
Generator Constant(float value);

class VirtualAudioTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    std::string PathOf(const std::string& name) const { return (folder_ / name).string(); }
    // Left channel of the captured output, frames [from, to).
    std::vector<float> Left(int64_t from, int64_t to) const;

    std::filesystem::path folder_;
};

}  // namespace AudioTest
