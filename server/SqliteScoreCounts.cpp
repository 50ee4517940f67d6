/*
 * Keeps, for each mode, how many players stand at each score and at each shorter prefix of a
 * score, so that the number of higher scores comes from a few range sums. Count keeps all levels
 * in step as players come and go, Better and At read them through Sum, and Rebuild derives them
 * again from the players table. The writes are separate statements with no transaction opened
 * here, so a failure can leave the levels disagreeing.
 */
#include "server/SqliteScoreCounts.h"

namespace Tonvale::Leaderboard::Server {

namespace {

constexpr std::int64_t kDigitMask = (std::int64_t{1} << SqliteScoreCounts::kDigitBits) - 1;

constexpr const char* kSum =
    "SELECT COALESCE(SUM(players), 0) FROM score_counts WHERE mode = ?1 AND level = ?2 AND key BETWEEN ?3 AND ?4";
// ?4 is both the first count of a new row and the amount added to an existing one.
constexpr const char* kAdd =
    "INSERT INTO score_counts(mode, level, key, players) VALUES(?1, ?2, ?3, ?4) "
    "ON CONFLICT(mode, level, key) DO UPDATE SET players = players + ?4";
constexpr const char* kDropEmpty =
    "DELETE FROM score_counts WHERE mode = ?1 AND level = ?2 AND key = ?3 AND players = 0";
constexpr const char* kClear = "DELETE FROM score_counts WHERE mode = ?1";
constexpr const char* kFill =
    "INSERT INTO score_counts(mode, level, key, players) "
    "SELECT mode, ?2, score >> ?3, COUNT(*) FROM players WHERE mode = ?1 GROUP BY score >> ?3";

}  // namespace

const char* const SqliteScoreCounts::kSchema = R"(
CREATE TABLE IF NOT EXISTS score_counts(mode TEXT NOT NULL, level INTEGER NOT NULL, key INTEGER NOT NULL,
  players INTEGER NOT NULL, PRIMARY KEY(mode, level, key)) WITHOUT ROWID;
)";

std::optional<std::int64_t> SqliteScoreCounts::Sum(const std::string& mode, int level, std::int64_t low,
                                                   std::int64_t high) {
    if (low > high) return 0;
    auto sum = statements_.Use(kSum);
    sum->Bind(1, mode).Bind(2, std::int64_t{level}).Bind(3, low).Bind(4, high);
    // The sum gives a row even for an empty range, so a missing row is a failure and not a count
    // of 0.
    if (!sum->Step()) return std::nullopt;
    return sum->Int(0);
}

std::optional<std::int64_t> SqliteScoreCounts::Better(const std::string& mode, std::int64_t score) {
    // A higher score has, at its highest digit that differs, a higher digit under the same prefix.
    std::int64_t total = 0;
    // With 8-bit digits, for instance, score 700 (2 * 256 + 188) sums keys 701 to 767 at level 0
    // and keys 3 to 255 at level 1, and so on upwards without overlap.
    for (int level = 0; level < kLevels; ++level) {
        const std::int64_t key = score >> (level * kDigitBits);
        // The digit is already the highest possible, so nothing under this prefix is above it. key
        // + 1 would belong to the next prefix, which a higher level counts.
        if ((key & kDigitMask) == kDigitMask) continue;
        auto sum = Sum(mode, level, key + 1, key | kDigitMask);
        if (!sum) return std::nullopt;
        total += *sum;
    }
    return total;
}

std::optional<std::int64_t> SqliteScoreCounts::At(const std::string& mode, std::int64_t score) {
    // Level 0 shifts by nothing, so its key is the score itself and the range holds at most one
    // row.
    return Sum(mode, 0, score, score);
}

// delta is added at each level. Counting out must use the score the player was counted in with, as
// nothing here checks that a row was there before.
bool SqliteScoreCounts::Count(const std::string& mode, std::int64_t score, std::int64_t delta) {
    for (int level = 0; level < kLevels; ++level) {
        const std::int64_t key = score >> (level * kDigitBits);
        auto add = statements_.Use(kAdd);
        if (!add->Bind(1, mode).Bind(2, std::int64_t{level}).Bind(3, key).Bind(4, delta).Run()) return false;
        // Rows can reach 0 only when players are taken out, so additions skip the delete.
        if (delta >= 0) continue;
        auto drop = statements_.Use(kDropEmpty);
        if (!drop->Bind(1, mode).Bind(2, std::int64_t{level}).Bind(3, key).Run()) return false;
    }
    return true;
}

// Clearing comes first because kFill inserts without a conflict clause and would fail on rows that
// remain. Each level is then grouped straight from the players table, not from the level below.
bool SqliteScoreCounts::Rebuild(const std::string& mode) {
    auto clear = statements_.Use(kClear);
    if (!clear->Bind(1, mode).Run()) return false;
    for (int level = 0; level < kLevels; ++level) {
        auto fill = statements_.Use(kFill);
        if (!fill->Bind(1, mode).Bind(2, std::int64_t{level}).Bind(3, std::int64_t{level * kDigitBits}).Run())
            return false;
    }
    return true;
}

}  // namespace Tonvale::Leaderboard::Server
