#pragma once
// The stored record of one beat-map file: four tracks of beats; play uses nodesEasy only.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "music/NodeData.h"

namespace Tonvale::BeatAudio::Data {

class SongData {
public:
    int32_t Id = 0;                     // the song's catalogue id
    std::string Name;                   // title
    std::string Artist;                 // performer; never reaches the Song
    float Duration = 0.0f;              // song length, carried unchanged
    float BPM = 0.0f;                   // beats per minute
    float BPM_offset = 0.0f;            // tempo offset, carried unchanged
    std::vector<NodeData> nodesEasy;    // the track that play uses
    std::vector<NodeData> nodesNormal;  // read and kept, not played
    std::vector<NodeData> nodesHard;    // read and kept, not played
    std::vector<NodeData> nodeAuto;     // read and kept, not played (the file's key has no s)

    // Entries of nodesEasy whose isActive is true: the node count of Song(*this).
    int CountActiveNodes() const;

    // A JSON object maps key by key (exact names; absent or mistyped keys keep defaults; list
    // entries that are not objects are skipped). Anything but an object gives no record.
    static std::optional<SongData> FromJson(const nlohmann::json& value);
    // Parses beat-map text. Invalid JSON logs an error and gives no record; valid JSON that is not
    // an object gives no record without a log.
    static std::optional<SongData> FromText(std::string_view text);

    nlohmann::json ToJson() const;

    bool operator==(const SongData&) const = default;
};

}  // namespace Tonvale::BeatAudio::Data
