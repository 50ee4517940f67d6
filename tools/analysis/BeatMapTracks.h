#pragma once
// The four node tracks of a beat map made from a song's analysis, and the beat-map record around
// them. The easy track lands on beats (every other one above kHalvedAboveBpm), the normal track adds
// the off-beats the music plays, the hard track the strong onsets between them, the automatic one
// every onset; where the sound is sustained a node holds over the beats it covers.
#include <string>

#include <nlohmann/json.hpp>

#include "analysis/SongAnalysis.h"
#include "demo/BeatMap.h"

namespace Analysis {

// No two nodes of any track are closer than this: what a player can still hop.
inline constexpr double kSmallestGap = Demo::kEasyMinimumGap;
inline constexpr double kHalvedAboveBpm = 150.0;

Demo::BeatTracks BuildTracks(const SongAnalysis& song);

struct MapHeader {
    int id = 0;
    std::string name;
    std::string artist;
};

// The beat-map record the game reads (keys of SongData and NodeData).
nlohmann::json MapJson(const MapHeader& header, const SongAnalysis& song, const Demo::BeatTracks& tracks);

}  // namespace Analysis
