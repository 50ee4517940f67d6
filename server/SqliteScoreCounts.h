#pragma once
// How many players score higher than a score, without counting them one by one. Counts are kept
// in radix levels of 8 bits: level L holds, for each score >> (8 * L), the number of players
// there. The players above a score are then the sum over at most 255 neighbouring keys per level
// (a handful of short index ranges), whatever the board's size; level 0 also tells how many
// players share one score.
#include <cstdint>
#include <optional>
#include <string>

#include "server/SqliteStatements.h"

namespace Tonvale::Leaderboard::Server {

class SqliteScoreCounts {
public:
    static constexpr int kLevels = 8;
    static constexpr int kDigitBits = 8;
    static const char* const kSchema;

    explicit SqliteScoreCounts(StatementCache& statements) : statements_(statements) {}

    // Players with a higher score.
    std::optional<std::int64_t> Better(const std::string& mode, std::int64_t score);
    // Players with this very score.
    std::optional<std::int64_t> At(const std::string& mode, std::int64_t score);
    // A player counted in (delta 1) or out (delta -1) at a score.
    bool Count(const std::string& mode, std::int64_t score, std::int64_t delta);
    // Counts the board afresh from its players (after a bulk load, or for a file from before).
    bool Rebuild(const std::string& mode);

private:
    std::optional<std::int64_t> Sum(const std::string& mode, int level, std::int64_t low, std::int64_t high);

    StatementCache& statements_;
};

}  // namespace Tonvale::Leaderboard::Server
