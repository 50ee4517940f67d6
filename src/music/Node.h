#pragma once
// One beat of play: the level generator lays one tile per Node, the ball lands at Appear.
#include <cstdint>

#include <nlohmann/json_fwd.hpp>

namespace Tonvale::BeatAudio::GameInterface {

class Node {
public:
    int32_t Id = 0;         // 0-based position in Song.nodes
    float Appear = 0.0f;    // seconds of audio time; three decimals
    float Duration = 0.0f;  // note length in seconds, copied
    int32_t Note = 0;       // note number, copied

    Node() = default;
    // Stores appear rounded to three decimals (RoundAppear), also for the endless-mode repeats.
    Node(int32_t id, float appear, float duration, int32_t note);

    // Three decimals in double precision, ties to even; values of 1e16 and beyond are returned
    // unchanged (their double has no fraction digits left to round).
    static double RoundAppear(double seconds);

    // {"Id","Appear","Duration","Note"}; floats written so that they read back unchanged.
    nlohmann::ordered_json ToJson() const;

    bool operator==(const Node&) const = default;
};

}  // namespace Tonvale::BeatAudio::GameInterface
