/*
 * Builds a play beat with its start time rounded to milliseconds, and writes it as JSON with the
 * keys in the order listed. The rounding is done in double and only the result is narrowed to
 * float.
 */
#include "music/Node.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/storage/Json.h"

namespace Tonvale::BeatAudio::GameInterface {

Node::Node(int32_t id, float appear, float duration, int32_t note)
    : Id(id), Appear(static_cast<float>(RoundAppear(appear))), Duration(duration), Note(note) {}

double Node::RoundAppear(double seconds) {
    constexpr double kRoundLimit = 1e16;  // the standard decimal rounding leaves larger values alone
    constexpr double kPower = 1000.0;
    if (!(std::fabs(seconds) < kRoundLimit)) return seconds;  // also NaN and infinities
    double scaled = seconds * kPower;
    double lower = std::floor(scaled);
    double fraction = scaled - lower;
    double rounded = lower;
    if (fraction > 0.5) {
        rounded = lower + 1.0;
    } else if (fraction == 0.5) {
        // An exact half goes to the even neighbour: 1.0625 scales to 1062.5 and gives 1.062, while
        // 1.1875 scales to 1187.5 and gives 1.188.
        rounded = std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
    }
    return rounded / kPower;
}

nlohmann::ordered_json Node::ToJson() const {
    return nlohmann::ordered_json{
        {"Id", Id}, {"Appear", Engine::JsonFloat(Appear)}, {"Duration", Engine::JsonFloat(Duration)}, {"Note", Note}};
}

}  // namespace Tonvale::BeatAudio::GameInterface
