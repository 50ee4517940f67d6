#pragma once
// One answer of the leaderboard server: the requesting player's row, the rows to list in the
// server's order and the number of players on the board. Also decides which rows the popup shows.
#include <optional>
#include <string_view>
#include <vector>

#include "leaderboard/UserLeaderBoard.h"

namespace Tonvale::Systems::Leaderboard {

struct ShownRow {
    UserLeaderBoard user;
    bool highlight = false;  // the player's own row

    bool operator==(const ShownRow&) const = default;
};

struct DataLeaderboard {
    static constexpr int kTopRows = 10;  // the player counts as listed at this rank or better

    UserLeaderBoard _myUser;
    std::vector<UserLeaderBoard> _listLeaderboard;
    int _totalUser = 0;

    // Nothing for an answer that cannot be used: no JSON object, no "user" row, a "listuser" that
    // is no array, a "total" that is no integer, or any malformed row.
    static std::optional<DataLeaderboard> Parse(std::string_view body);

    // The list in order with the player's own row highlighted when they rank in the top ten and
    // the list holds that row (never another row of a shared rank); otherwise their own row
    // appended, highlighted.
    std::vector<ShownRow> ShownRows() const;
};

}  // namespace Tonvale::Systems::Leaderboard
