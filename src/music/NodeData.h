#pragma once
// One beat of a stored track, named exactly like the beat-map file's keys.
#include <cstdint>

#include <nlohmann/json_fwd.hpp>

namespace Tonvale::BeatAudio::Data {

class NodeData {
public:
    int32_t Id = 0;         // position in the authored track; not carried into play
    float Appear = 0.0f;    // seconds from the start of the audio
    float Duration = 0.0f;  // note length, carried unchanged
    int32_t Note = 0;       // note number
    bool isActive = true;   // only active beats become tiles
    bool isSpace = false;   // authoring mark, no effect in play
    bool isBeat = false;    // authoring mark, no effect in play

    NodeData() = default;
    // Stores appear rounded to three decimals, like Node.
    NodeData(int32_t id, float appear, float duration, int32_t note, bool active);

    // Absent or mistyped keys keep the defaults above.
    static NodeData FromJson(const nlohmann::json& object);
    nlohmann::json ToJson() const;

    bool operator==(const NodeData&) const = default;
};

}  // namespace Tonvale::BeatAudio::Data
