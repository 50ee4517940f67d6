#pragma once
// The play-time beat map: the active beats of nodesEasy, renumbered 0, 1, 2, ... in file order.
// Made fresh for each load and owned by whoever asked for it. A failed load is the empty Song;
// callers test the node count.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "music/Node.h"

namespace Tonvale::BeatAudio::Data {
class SongData;
}

namespace Tonvale::BeatAudio::GameInterface {

class Song {
public:
    int32_t Id = 0;           // from SongData.Id
    std::string Name;         // from SongData.Name
    float Duration = 0.0f;    // carried; play does not read it
    float BPM = 0.0f;         // carried; play does not read it
    float BPM_offset = 0.0f;  // carried; play does not read it
    std::vector<Node> nodes;  // active beats of nodesEasy; not sorted by Appear

    Song() = default;  // the empty Song
    explicit Song(const Data::SongData& data);

    // {"Id","Name","Duration","BPM","BPM_offset","nodes":[...]}; floats read back unchanged.
    nlohmann::ordered_json ToJson() const;

    bool operator==(const Song&) const = default;
};

}  // namespace Tonvale::BeatAudio::GameInterface
