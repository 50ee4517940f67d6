/*
 * Reads a beat-map record from JSON and writes it back. FromText parses the text and hands the
 * value to FromJson, which fills the plain fields through one JsonReader and the four tracks
 * through ReadTrack. ToJson writes the same ten keys, inactive beats included, so a key added on
 * one side must be added on the other to survive a round trip.
 */
#include "music/SongData.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/storage/Json.h"

namespace Tonvale::BeatAudio::Data {

namespace {

// A missing key or a value that is not a list leaves the track as it was, which is empty for a new
// record. The reserve is an upper limit: a list of 5 entries with 2 non-objects gives 3 beats, in
// list order.
void ReadTrack(const nlohmann::json& object, std::string_view key, std::vector<NodeData>& track) {
    auto it = object.find(key);
    if (it == object.end() || !it->is_array()) return;
    track.reserve(it->size());
    for (const nlohmann::json& entry : *it) {
        if (entry.is_object()) track.push_back(NodeData::FromJson(entry));
    }
}

nlohmann::json WriteTrack(const std::vector<NodeData>& track) {
    // Starts as an explicit array because a default json value is null: an empty track must be
    // written as [] and not as null.
    nlohmann::json list = nlohmann::json::array();
    for (const NodeData& node : track) list.push_back(node.ToJson());
    return list;
}

}  // namespace

int SongData::CountActiveNodes() const {
    return static_cast<int>(
        std::count_if(nodesEasy.begin(), nodesEasy.end(), [](const NodeData& node) { return node.isActive; }));
}

std::optional<SongData> SongData::FromJson(const nlohmann::json& value) {
    if (!value.is_object()) return std::nullopt;
    SongData song;
    Engine::JsonReader reader(value);
    reader.Field("Id", song.Id);
    reader.Field("Name", song.Name);
    reader.Field("Artist", song.Artist);
    reader.Field("Duration", song.Duration);
    reader.Field("BPM", song.BPM);
    reader.Field("BPM_offset", song.BPM_offset);
    ReadTrack(value, "nodesEasy", song.nodesEasy);
    ReadTrack(value, "nodesNormal", song.nodesNormal);
    ReadTrack(value, "nodesHard", song.nodesHard);
    ReadTrack(value, "nodeAuto", song.nodeAuto);
    return song;
}

std::optional<SongData> SongData::FromText(std::string_view text) {
    std::string error;
    std::optional<nlohmann::json> value = Engine::ParseJson(text, &error);
    if (!value) {
        Engine::Debug::LogError("Beat map is not valid JSON: " + error);
        return std::nullopt;
    }
    return FromJson(*value);
}

nlohmann::json SongData::ToJson() const {
    return nlohmann::json{{"Id", Id},
                          {"Name", Name},
                          {"Artist", Artist},
                          {"Duration", Engine::JsonFloat(Duration)},
                          {"BPM", Engine::JsonFloat(BPM)},
                          {"BPM_offset", Engine::JsonFloat(BPM_offset)},
                          {"nodesEasy", WriteTrack(nodesEasy)},
                          {"nodesNormal", WriteTrack(nodesNormal)},
                          {"nodesHard", WriteTrack(nodesHard)},
                          {"nodeAuto", WriteTrack(nodeAuto)}};
}

}  // namespace Tonvale::BeatAudio::Data
