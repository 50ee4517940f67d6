/*
 * Builds the JSON record of a beat map from a song's header, its figures and its four tracks,
 * turning each track into an array of node objects in the order given.
 */
#include "analysis/BeatMapRecord.h"

#include <cmath>

namespace Analysis {
namespace {

nlohmann::json NodesJson(const std::vector<BeatNode>& nodes) {
    // Starting from an explicit array keeps an empty track as [] instead of null.
    nlohmann::json list = nlohmann::json::array();
    for (size_t i = 0; i < nodes.size(); ++i) {
        const BeatNode& n = nodes[i];
        // Id is the position within this track, so numbering restarts at 0 in each.
        list.push_back({{"Id", static_cast<int>(i)},
                        {"Appear", n.appear},
                        {"Duration", n.duration},
                        {"Note", n.note},
                        {"isActive", true},
                        {"isSpace", n.isSpace},
                        {"isBeat", n.isBeat}});
    }
    return list;
}

}  // namespace

nlohmann::json BeatMapRecord(const MapHeader& header, double duration, double bpm, const BeatTracks& tracks) {
    // A duration of 12.34567 is stored as 12.346, while bpm goes in as passed.
    return {{"Id", header.id},
            {"Name", header.name},
            {"Artist", header.artist},
            {"Duration", std::nearbyint(duration * 1000.0) / 1000.0},
            {"BPM", bpm},
            {"BPM_offset", 0.0},
            {"nodesEasy", NodesJson(tracks.easy)},
            {"nodesNormal", NodesJson(tracks.normal)},
            {"nodesHard", NodesJson(tracks.hard)},
            {"nodeAuto", NodesJson(tracks.automatic)}};
}

}  // namespace Analysis
