#include "leaderboard/DataLeaderboard.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/storage/Json.h"

namespace Tonvale::Systems::Leaderboard {

std::optional<DataLeaderboard> DataLeaderboard::Parse(std::string_view body) {
    const std::optional<nlohmann::json> answer = Engine::ParseJson(body);
    if (!answer || !answer->is_object()) return std::nullopt;
    DataLeaderboard data;
    const auto user = answer->find("user");
    if (user == answer->end()) return std::nullopt;
    std::optional<UserLeaderBoard> me = UserLeaderBoard::FromJson(*user);
    if (!me) return std::nullopt;
    data._myUser = std::move(*me);
    Engine::JsonReader reader(*answer);
    reader.Field("total", data._totalUser);
    if (!reader.Ok()) return std::nullopt;
    if (const auto list = answer->find("listuser"); list != answer->end() && !list->is_null()) {
        if (!list->is_array()) return std::nullopt;
        data._listLeaderboard.reserve(list->size());
        for (const nlohmann::json& row : *list) {
            std::optional<UserLeaderBoard> parsed = UserLeaderBoard::FromJson(row);
            if (!parsed) return std::nullopt;
            data._listLeaderboard.push_back(std::move(*parsed));
        }
    }
    return data;
}

std::vector<ShownRow> DataLeaderboard::ShownRows() const {
    std::vector<ShownRow> rows;
    rows.reserve(_listLeaderboard.size() + 1);
    for (const UserLeaderBoard& user : _listLeaderboard) rows.push_back({user, false});
    // Equal scores share a rank, so the player's rank can name several rows, and the list may end
    // before the player's own row (every new player at score 0 shares a rank): only the player's
    // own row is lit, and when the list lacks it, it is added. Rank 0 is no place.
    auto mine = rows.end();
    if (_myUser.Rank >= 1 && _myUser.Rank <= kTopRows)
        mine = std::find_if(rows.begin(), rows.end(), [this](const ShownRow& row) { return row.user == _myUser; });
    // Not in the list (below the top ten, or a list that lacks them): their own row after it.
    if (mine == rows.end())
        rows.push_back({_myUser, true});
    else
        mine->highlight = true;
    return rows;
}

}  // namespace Tonvale::Systems::Leaderboard
