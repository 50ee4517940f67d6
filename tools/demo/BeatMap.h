#pragma once
// Builds the four node tracks of a beat map from the notes a song really plays, and the beat-map
// JSON record (the keys of SongData and NodeData) around them.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "analysis/BeatMapRecord.h"
#include "demo/SongSynth.h"

namespace Demo {

using Analysis::BeatNode;
using Analysis::BeatTracks;
using Analysis::kEasyMinimumGap;

BeatTracks BuildBeatTracks(const RenderedSong& song);

using BeatMapHeader = Analysis::MapHeader;

nlohmann::json BeatMapJson(const BeatMapHeader& header, const RenderedSong& song, const BeatTracks& tracks);

}  // namespace Demo
