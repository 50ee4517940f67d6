#pragma once
// A beat map made from an audio file by the analysis, as the text the game reads.
#include <optional>
#include <string>

#include "analysis/BeatMapTracks.h"
#include "analysis/SongAnalysis.h"

namespace Tonvale::ContentTool {

// The map's JSON text, checked by the game's own beat-map check; nothing and error set when the
// audio cannot be decoded, is silent, too short or has no beat. Progress goes to standard error
// for files longer than a minute.
std::optional<std::string> BeatMapTextFrom(const std::string& audioPath, const Analysis::AnalysisOptions& options,
                                           const Analysis::MapHeader& header, std::string& error);

}  // namespace Tonvale::ContentTool
