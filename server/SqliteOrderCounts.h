#pragma once
// How many players stand ahead of a place on a board, without counting them one by one. Counts are
// kept in radix levels of 8 bits: level L holds, for each value >> (8 * L), the number of players
// there. The players above a score are then the sum over at most 255 neighbouring keys per level
// (a handful of short index ranges), whatever the board's size. One tree counts scores; inside
// each score another counts arrivals, for the equal scores listed earlier.
#include <cstdint>
#include <optional>
#include <string>

#include "server/SqliteStatements.h"

namespace Tonvale::Leaderboard::Server {

class SqliteOrderCounts {
public:
    static constexpr int kLevels = 8;
    static constexpr int kDigitBits = 8;
    static const char* const kSchema;

    explicit SqliteOrderCounts(StatementCache& statements) : statements_(statements) {}

    // Players with a higher score.
    std::optional<std::int64_t> Better(const std::string& mode, std::int64_t score);
    // Players with the same score who reached it earlier.
    std::optional<std::int64_t> EarlierTies(const std::string& mode, std::int64_t score, std::int64_t reached);
    // A player counted in (delta 1) or out (delta -1) at a place.
    bool Count(const std::string& mode, std::int64_t score, std::int64_t reached, std::int64_t delta);
    // Counts the board afresh from its players (after a bulk load, or for a file from before).
    bool Rebuild(const std::string& mode);

private:
    // Sum over tree (-1: scores; a score: the arrivals inside it) of keys from low to high.
    std::optional<std::int64_t> Sum(const std::string& mode, std::int64_t tree, int level, std::int64_t low,
                                    std::int64_t high);
    bool Add(const std::string& mode, std::int64_t tree, std::int64_t value, std::int64_t delta);

    StatementCache& statements_;
};

}  // namespace Tonvale::Leaderboard::Server
