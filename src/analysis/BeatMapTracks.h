#pragma once
// The four node tracks of a beat map made from a song's analysis, and the beat-map record around
// them. The easy track lands on beats (every other one above kHalvedAboveBpm), the normal track adds
// the beats it leaves out or else the off-beats the music plays, the hard track the strong onsets
// between them, the automatic one every onset (where no node fits between beats, the harder tracks
// trade beats for the notes played across them); where the sound is sustained a node holds over the
// beats it covers.
#include <string>

#include <nlohmann/json.hpp>

#include "analysis/BeatMapRecord.h"
#include "analysis/SongAnalysis.h"

namespace Analysis {

// No two nodes of any track are closer than this: what a player can still hop.
inline constexpr double kSmallestGap = kEasyMinimumGap;
// Above this tempo the easy track (the one the game plays) takes every other beat, and the harder
// ones have the rest to add. Between about 117 BPM and this a node on every beat already leaves no
// room for the gap, so there the harder tracks trade beats for the notes played across them.
inline constexpr double kHalvedAboveBpm = 150.0;

BeatTracks BuildTracks(const SongAnalysis& song);

// The beat-map record the game reads (keys of SongData and NodeData).
nlohmann::json MapJson(const MapHeader& header, const SongAnalysis& song, const BeatTracks& tracks);

}  // namespace Analysis
