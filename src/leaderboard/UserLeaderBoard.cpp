/*
 * Turns one JSON row of the board into a UserLeaderBoard, or into nothing when a field has an
 * unusable type.
 */
#include "leaderboard/UserLeaderBoard.h"

#include <nlohmann/json.hpp>

#include "platform/storage/Json.h"

namespace Tonvale::Systems::Leaderboard {

std::optional<UserLeaderBoard> UserLeaderBoard::FromJson(const nlohmann::json& row) {
    if (!row.is_object()) return std::nullopt;
    UserLeaderBoard user;
    Engine::JsonReader reader(row);
    reader.Field("rank", user.Rank);
    if (const auto score = row.find("score"); score != row.end() && !score->is_null()) {
        // Text is kept as it is, while the number 1200 becomes "1200".
        if (score->is_string())
            user.Score = score->get<std::string>();
        else if (score->is_number())
            user.Score = score->dump();
        else
            return std::nullopt;
    }
    if (const auto detail = row.find("detail"); detail != row.end() && !detail->is_null()) {
        if (!detail->is_object()) return std::nullopt;
        Engine::JsonReader(*detail).Field("name", user.Name);
        // Checked by hand because the temporary reader's result is not queried; reader.Ok() below
        // covers only the rank.
        if (const auto name = detail->find("name"); name != detail->end() && !name->is_null() && !name->is_string())
            return std::nullopt;
    }
    if (!reader.Ok()) return std::nullopt;
    return user;
}

}  // namespace Tonvale::Systems::Leaderboard
