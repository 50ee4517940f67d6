/*
 * Builds, reads and writes the beats of a stored track. The constructor rounds Appear with Node's
 * own rule, so both kinds of beat agree on the same time; isSpace and isBeat keep their defaults
 * there.
 */
#include "music/NodeData.h"

#include <nlohmann/json.hpp>

#include "music/Node.h"
#include "platform/storage/Json.h"

namespace Tonvale::BeatAudio::Data {

NodeData::NodeData(int32_t id, float appear, float duration, int32_t note, bool active)
    : Id(id),
      Appear(static_cast<float>(GameInterface::Node::RoundAppear(appear))),
      Duration(duration),
      Note(note),
      isActive(active) {}

// Appear is taken from the file without rounding, unlike in the constructor. The keys here must
// match those ToJson writes, or a saved beat would lose fields when read back.
NodeData NodeData::FromJson(const nlohmann::json& object) {
    NodeData node;
    Engine::JsonReader reader(object);
    reader.Field("Id", node.Id);
    reader.Field("Appear", node.Appear);
    reader.Field("Duration", node.Duration);
    reader.Field("Note", node.Note);
    reader.Field("isActive", node.isActive);
    reader.Field("isSpace", node.isSpace);
    reader.Field("isBeat", node.isBeat);
    return node;
}

nlohmann::json NodeData::ToJson() const {
    return nlohmann::json{{"Id", Id},
                          {"Appear", Engine::JsonFloat(Appear)},
                          {"Duration", Engine::JsonFloat(Duration)},
                          {"Note", Note},
                          {"isActive", isActive},
                          {"isSpace", isSpace},
                          {"isBeat", isBeat}};
}

}  // namespace Tonvale::BeatAudio::Data
