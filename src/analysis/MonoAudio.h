#pragma once
// A song folded to one channel at about 22 kHz: all the analysis needs, and half the work of 44.1 kHz.
#include <functional>
#include <string>
#include <vector>

namespace Analysis {

struct MonoAudio {
    int rate = 0;
    std::vector<float> samples;

    double Seconds() const { return rate > 0 ? static_cast<double>(samples.size()) / rate : 0.0; }
};

// Called with the fraction of the file decoded so far (0..1).
using Progress = std::function<void(double)>;

// Decodes any file the game plays (libsndfile). Rates of 32 kHz and more are halved (by pairs).
// False, with the decoder's reason in error, when the file cannot be decoded.
bool DecodeMono(const std::string& path, MonoAudio& out, std::string& error, const Progress& progress = {});

}  // namespace Analysis
