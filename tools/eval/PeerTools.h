#pragma once
// The peers, run as child processes (no shell) on one audio file: aubio's command-line tools and
// Essentia's beat tracker under Node.
#include <optional>
#include <string>
#include <vector>

namespace Eval {

struct PeerResult {
    std::vector<double> beats;   // aubiotrack
    std::vector<double> onsets;  // aubioonset
    double bpm = 0;              // aubio tempo
    double trackSeconds = 0;     // wall time of aubiotrack
    bool ran = false;
};

PeerResult RunPeer(const std::string& audioPath);

// Essentia's multi-feature beat tracker (essentia-beats.js under Node, with essentia.js found in
// nodeModules): its beat times, one a line, or nothing when it could not run.
std::optional<std::string> RunEssentia(const std::string& audioPath, const std::string& nodeModules);

}  // namespace Eval
