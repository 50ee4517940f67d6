#pragma once
// Test audio for the content tool: stereo WAV clicks on a grid, and whole-file reads.
#include <filesystem>
#include <string>
#include <vector>

namespace ClickAudio {

// Clicks every 60/bpm s from offset on; loudness 0 gives silence of that length.
std::vector<float> Clicks(double bpm, double offset, double seconds, float loudness = 0.5f);
void Write(const std::filesystem::path& path, double bpm, double offset, double seconds, float loudness = 0.5f);

std::string Slurp(const std::filesystem::path& path);

}  // namespace ClickAudio
