#pragma once
// The real-music comparison: the analysis's beats against Essentia's multi-feature tracker (the
// reference) on game music nobody here made, with aubio's beats beside them. The set is built by
// setup-real-music.sh: NAME.ogg with NAME.essentia.beats and NAME.aubio.beats.
#include <filesystem>
#include <string>
#include <vector>

namespace Eval {

// Two peers agree on a track when the F of one against the other reaches this: then the reference
// is trusted and the track counts towards the set's figures; otherwise it is reported apart.
inline constexpr double kPeersAgree = 0.9;

enum class TempoRatio { Same, Double, Half, Other };
const char* RatioText(TempoRatio ratio);

// Our tempo over the reference's, from the median gap of each beat list, to within 8 %.
TempoRatio RatioOf(const std::vector<double>& ours, const std::vector<double>& reference);

// The beats moved by half a beat: the midpoints of neighbours.
std::vector<double> HalfBeatShifted(const std::vector<double>& beats);

double MedianGap(const std::vector<double>& beats);

std::vector<double> ReadTimes(const std::filesystem::path& path);

// Prints the table; 0 when every track could be measured.
int RunRealMusic(const std::filesystem::path& folder);

}  // namespace Eval
