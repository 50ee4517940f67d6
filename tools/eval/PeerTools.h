#pragma once
// aubio's command-line tools, run as child processes (no shell) on one audio file.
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

}  // namespace Eval
