/*
 * Builds the playable song from a stored record and writes it out as JSON. The constructor copies
 * the header values and turns the active entries of the easy track into nodes; ToJson lists those
 * nodes in the same order.
 */
#include "music/Song.h"

#include <nlohmann/json.hpp>

#include "music/SongData.h"
#include "platform/storage/Json.h"

namespace Tonvale::BeatAudio::GameInterface {

Song::Song(const Data::SongData& data)
    : Id(data.Id), Name(data.Name), Duration(data.Duration), BPM(data.BPM), BPM_offset(data.BPM_offset) {
    nodes.reserve(static_cast<size_t>(data.CountActiveNodes()));
    int32_t i = 0;
    for (const Data::NodeData& entry : data.nodesEasy) {
        if (!entry.isActive) continue;
        nodes.emplace_back(i, entry.Appear, entry.Duration, entry.Note);
        // Advances only for entries that are kept, so active, inactive, active become nodes 0 and
        // 1 with no gap.
        ++i;
    }
}

nlohmann::ordered_json Song::ToJson() const {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const Node& node : nodes) list.push_back(node.ToJson());
    return nlohmann::ordered_json{{"Id", Id},
                                  {"Name", Name},
                                  {"Duration", Engine::JsonFloat(Duration)},
                                  {"BPM", Engine::JsonFloat(BPM)},
                                  {"BPM_offset", Engine::JsonFloat(BPM_offset)},
                                  {"nodes", std::move(list)}};
}

}  // namespace Tonvale::BeatAudio::GameInterface
