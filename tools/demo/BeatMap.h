#pragma once
// Builds the four node tracks of a beat map from the notes a song really plays, and the beat-map
// JSON record (the keys of SongData and NodeData) around them.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "demo/SongSynth.h"

namespace Demo {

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
constexpr double kEasyMinimumGap = 0.25;

BeatTracks BuildBeatTracks(const RenderedSong& song);

struct BeatMapHeader {
    int id = 0;
    std::string name;
    std::string artist;
};

nlohmann::json BeatMapJson(const BeatMapHeader& header, const RenderedSong& song, const BeatTracks& tracks);

}  // namespace Demo
