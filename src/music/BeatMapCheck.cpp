/*
 * Finds the first problem in a beat map and returns it as a message; an empty string means none
 * was found. The checks nest: TextProblem turns raw text into a record and hands it to
 * StrictProblem, which runs PlayProblem first and then adds the active beat count and the time
 * order. IsUnordered and SortByTime work on the Song form instead, to detect and restore time
 * order.
 */
#include "music/BeatMapCheck.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <nlohmann/json.hpp>

#include "platform/storage/Json.h"

namespace Tonvale::BeatAudio {

namespace {

// to_string writes six decimals, so 12.5 arrives as 12.500000 and leaves as 12.5, while 3 also
// loses its point. Trimming stops at the point, so 100 keeps its zeros.
std::string Seconds(float value) {
    std::string text = std::to_string(value);
    while (text.size() > 1 && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

// The tracks by their file keys, so a message names the one at fault.
struct Track {
    const char* key;
    const std::vector<Data::NodeData> Data::SongData::*nodes;
};
constexpr Track kTracks[] = {{"nodesEasy", &Data::SongData::nodesEasy},
                             {"nodesNormal", &Data::SongData::nodesNormal},
                             {"nodesHard", &Data::SongData::nodesHard},
                             {"nodeAuto", &Data::SongData::nodeAuto}};

}  // namespace

std::string BeatMapCheck::PlayProblem(const Data::SongData& record) {
    // The size limit covers all four tracks; the time check below reads only nodesEasy.
    for (const Track& track : kTracks) {
        const size_t count = (record.*track.nodes).size();
        if (count > kMaxNodes) {
            return std::string(track.key) + " has " + std::to_string(count) + " beats, more than the " +
                   std::to_string(kMaxNodes) + " a map may hold";
        }
    }
    for (size_t i = 0; i < record.nodesEasy.size(); ++i) {
        const Data::NodeData& node = record.nodesEasy[i];
        // An inactive beat may hold any time, but it still counts in i, so messages give the
        // position in the full list.
        if (!node.isActive) continue;
        // NaN would pass both range comparisons, so isfinite has to catch it.
        if (!std::isfinite(node.Appear) || node.Appear < 0.0f || node.Appear > kMaxAppearSeconds) {
            return "beat " + std::to_string(i) + " of nodesEasy falls at " + Seconds(node.Appear) +
                   " s, outside 0 to " + Seconds(kMaxAppearSeconds) + " s of the song";
        }
    }
    return {};
}

std::string BeatMapCheck::StrictProblem(const Data::SongData& record, bool allowUnordered) {
    std::string problem = PlayProblem(record);
    if (!problem.empty()) return problem;
    const int active = record.CountActiveNodes();
    if (active < 2) return "nodesEasy has " + std::to_string(active) + " active beats; a level needs at least 2";
    if (allowUnordered) return {};
    std::optional<size_t> previous;
    for (size_t i = 0; i < record.nodesEasy.size(); ++i) {
        const Data::NodeData& node = record.nodesEasy[i];
        if (!node.isActive) continue;
        // Compares with the last active beat. Equal times pass, and 1, an inactive 3, then 2
        // counts as in order.
        if (previous && node.Appear < record.nodesEasy[*previous].Appear) {
            return "beats out of order: beat " + std::to_string(i) + " at " + Seconds(node.Appear) +
                   " s comes after beat " + std::to_string(*previous) + " at " +
                   Seconds(record.nodesEasy[*previous].Appear) + " s";
        }
        previous = i;
    }
    return {};
}

std::string BeatMapCheck::TextProblem(std::string_view text, bool allowUnordered) {
    if (text.empty()) return "the beat map is empty";
    // Tested before parsing, so an oversized text costs no parse.
    if (text.size() > kMaxTextBytes) {
        return "the beat map is " + std::to_string(text.size()) + " bytes, more than the " +
               std::to_string(kMaxTextBytes) + " allowed";
    }
    std::string error;
    std::optional<nlohmann::json> value = Engine::ParseJson(text, &error);
    if (!value) return "the beat map is not valid JSON: " + error;
    if (!value->is_object()) {
        return std::string("the beat map is a JSON ") + value->type_name() + ", not an object with nodesEasy";
    }
    std::optional<Data::SongData> record = Data::SongData::FromJson(*value);
    if (!record) return "the beat map is not a beat-map record";
    return StrictProblem(*record, allowUnordered);
}

bool BeatMapCheck::IsUnordered(const GameInterface::Song& song) {
    return !std::is_sorted(
        song.nodes.begin(), song.nodes.end(),
        [](const GameInterface::Node& a, const GameInterface::Node& b) { return a.Appear < b.Appear; });
}

// The sort is stable, so beats at equal times keep their order. Each Id is then rewritten to the
// beat's new position, so Ids read earlier may no longer match.
void BeatMapCheck::SortByTime(GameInterface::Song& song) {
    std::stable_sort(song.nodes.begin(), song.nodes.end(),
                     [](const GameInterface::Node& a, const GameInterface::Node& b) { return a.Appear < b.Appear; });
    for (size_t i = 0; i < song.nodes.size(); ++i) song.nodes[i].Id = static_cast<int32_t>(i);
}

}  // namespace Tonvale::BeatAudio
