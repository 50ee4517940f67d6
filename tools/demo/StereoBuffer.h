#pragma once
// Two float channels of one stem or of the mix, 44.1 kHz.
#include <cstddef>
#include <vector>

namespace Demo {

constexpr int kSampleRate = 44100;

struct StereoBuffer {
    std::vector<float> left;
    std::vector<float> right;

    explicit StereoBuffer(size_t frames = 0) : left(frames, 0.0f), right(frames, 0.0f) {}

    size_t Frames() const { return left.size(); }
    void Mix(size_t frame, float l, float r) {
        if (frame < left.size()) {
            left[frame] += l;
            right[frame] += r;
        }
    }
};

}  // namespace Demo
