#pragma once
// One row of the board as the server sends it: {"rank": 3, "score": 1200, "detail": {"name": "Ann"}}.
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace Tonvale::Systems::Leaderboard {

struct UserLeaderBoard {
    int Rank = 0;       // 1 = best; 0 when the server sent none
    std::string Name;   // the display name
    std::string Score;  // shown as sent: a number's JSON text, or the text itself

    // Nothing when the row is not an object or a field has a type no row has (a rank that is no
    // integer, a score that is neither number nor text, a name that is no text). Absent fields
    // keep their defaults.
    static std::optional<UserLeaderBoard> FromJson(const nlohmann::json& row);

    bool operator==(const UserLeaderBoard&) const = default;
};

}  // namespace Tonvale::Systems::Leaderboard
