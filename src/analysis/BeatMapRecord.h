#pragma once
// The beat-map record the game reads (keys of SongData and NodeData): its four node tracks and the
// header around them. Shared by the analysis of any song and by the demo songs made from notes.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Analysis {

struct BeatNode {
    double appear = 0;    // s, rounded to milliseconds
    double duration = 0;  // s, rounded to milliseconds
    int note = 0;
    bool isBeat = false;   // on a quarter note of the grid
    bool isSpace = false;  // a held note: the next beat is at least one quarter note away
};

struct BeatTracks {
    std::vector<BeatNode> easy, normal, hard, automatic;  // nodesEasy, nodesNormal, nodesHard, nodeAuto
};

// Closest two beats of nodesEasy may be, in seconds: what a player can still hop.
inline constexpr double kEasyMinimumGap = 0.25;

struct MapHeader {
    int id = 0;
    std::string name;
    std::string artist;
};

// Duration is rounded to milliseconds; BPM_offset is 0 (callers with a known first beat set it).
nlohmann::json BeatMapRecord(const MapHeader& header, double duration, double bpm, const BeatTracks& tracks);

}  // namespace Analysis
