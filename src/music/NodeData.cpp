#include "music/NodeData.h"

#include <nlohmann/json.hpp>

#include "music/JsonFields.h"
#include "music/Node.h"

namespace Tonvale::BeatAudio::Data {

NodeData::NodeData(int32_t id, float appear, float duration, int32_t note, bool active)
    : Id(id),
      Appear(static_cast<float>(GameInterface::Node::RoundAppear(appear))),
      Duration(duration),
      Note(note),
      isActive(active) {}

NodeData NodeData::FromJson(const nlohmann::json& object) {
    NodeData node;
    JsonFields::Read(object, "Id", node.Id);
    JsonFields::Read(object, "Appear", node.Appear);
    JsonFields::Read(object, "Duration", node.Duration);
    JsonFields::Read(object, "Note", node.Note);
    JsonFields::Read(object, "isActive", node.isActive);
    JsonFields::Read(object, "isSpace", node.isSpace);
    JsonFields::Read(object, "isBeat", node.isBeat);
    return node;
}

nlohmann::json NodeData::ToJson() const {
    return nlohmann::json{{"Id", Id},
                          {"Appear", JsonFields::FloatValue(Appear)},
                          {"Duration", JsonFields::FloatValue(Duration)},
                          {"Note", Note},
                          {"isActive", isActive},
                          {"isSpace", isSpace},
                          {"isBeat", isBeat}};
}

}  // namespace Tonvale::BeatAudio::Data
