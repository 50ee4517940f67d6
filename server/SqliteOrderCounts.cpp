/*
 * Keeps player counts by score and by arrival in order_counts, so that a rank needs a few range
 * sums instead of a scan of the board. Count writes a place into both trees at each level, and
 * Better and EarlierTies read them back through Sum. Rebuild derives the same rows from the
 * players table. No transaction is opened here, so a false result can leave some levels changed
 * and others not.
 */
#include "server/SqliteOrderCounts.h"

namespace Tonvale::Leaderboard::Server {

namespace {

// Arrival trees are numbered by their score, so scores must not be negative or they would meet
// this tree. kFillScores repeats the -1 in its SQL.
constexpr std::int64_t kScoreTree = -1;
constexpr std::int64_t kDigitMask = (std::int64_t{1} << SqliteOrderCounts::kDigitBits) - 1;

// SUM over no rows is NULL, which COALESCE turns into 0.
constexpr const char* kSum =
    "SELECT COALESCE(SUM(players), 0) FROM order_counts "
    "WHERE mode = ?1 AND tree = ?2 AND level = ?3 AND key BETWEEN ?4 AND ?5";
constexpr const char* kAdd =
    "INSERT INTO order_counts(mode, tree, level, key, players) VALUES(?1, ?2, ?3, ?4, ?5) "
    "ON CONFLICT(mode, tree, level, key) DO UPDATE SET players = players + ?5";
constexpr const char* kDropEmpty =
    "DELETE FROM order_counts WHERE mode = ?1 AND tree = ?2 AND level = ?3 AND key = ?4 AND players = 0";
constexpr const char* kClear = "DELETE FROM order_counts WHERE mode = ?1";
// A plain INSERT: rows left over from before would collide with the primary key, so kClear has to
// run first.
constexpr const char* kFillScores =
    "INSERT INTO order_counts(mode, tree, level, key, players) "
    "SELECT mode, -1, ?2, score >> ?3, COUNT(*) FROM players WHERE mode = ?1 GROUP BY score >> ?3";
constexpr const char* kFillArrivals =
    "INSERT INTO order_counts(mode, tree, level, key, players) "
    "SELECT mode, score, ?2, reached >> ?3, COUNT(*) FROM players WHERE mode = ?1 GROUP BY score, reached >> ?3";

}  // namespace

const char* const SqliteOrderCounts::kSchema = R"(
CREATE TABLE IF NOT EXISTS order_counts(mode TEXT NOT NULL, tree INTEGER NOT NULL, level INTEGER NOT NULL,
  key INTEGER NOT NULL, players INTEGER NOT NULL, PRIMARY KEY(mode, tree, level, key)) WITHOUT ROWID;
)";

std::optional<std::int64_t> SqliteOrderCounts::Sum(const std::string& mode, std::int64_t tree, int level,
                                                   std::int64_t low, std::int64_t high) {
    if (low > high) return 0;
    auto sum = statements_.Use(kSum);
    sum->Bind(1, mode).Bind(2, tree).Bind(3, std::int64_t{level}).Bind(4, low).Bind(5, high);
    // An aggregate without GROUP BY yields a row even when nothing matches, so no row here means
    // the query failed. That is kept apart from a count of 0.
    if (!sum->Step()) return std::nullopt;
    return sum->Int(0);
}

std::optional<std::int64_t> SqliteOrderCounts::Better(const std::string& mode, std::int64_t score) {
    // A higher score has, at its highest digit that differs, a higher digit under the same prefix.
    std::int64_t total = 0;
    // For score 1000 (3 * 256 + 232), level 0 sums keys 1001 to 1023, level 1 keys 4 to 255
    // (scores 1024 to 65535), and level 2 keys 1 to 255 above that. The ranges do not overlap, so
    // no player is counted twice.
    for (int level = 0; level < kLevels; ++level) {
        const std::int64_t key = score >> (level * kDigitBits);
        if ((key & kDigitMask) == kDigitMask) continue;
        auto sum = Sum(mode, kScoreTree, level, key + 1, key | kDigitMask);
        if (!sum) return std::nullopt;
        total += *sum;
    }
    return total;
}

std::optional<std::int64_t> SqliteOrderCounts::EarlierTies(const std::string& mode, std::int64_t score,
                                                           std::int64_t reached) {
    std::int64_t total = 0;
    // The mirror of Better, taking lower digits. For reached 600 (2 * 256 + 88), level 0 sums keys
    // 512 to 599 and level 1 keys 0 to 1, which stand for 0 to 511. The higher digits are 0 and
    // have nothing below them.
    for (int level = 0; level < kLevels; ++level) {
        const std::int64_t key = reached >> (level * kDigitBits);
        if ((key & kDigitMask) == 0) continue;
        auto sum = Sum(mode, score, level, key & ~kDigitMask, key - 1);
        if (!sum) return std::nullopt;
        total += *sum;
    }
    return total;
}

bool SqliteOrderCounts::Add(const std::string& mode, std::int64_t tree, std::int64_t value, std::int64_t delta) {
    for (int level = 0; level < kLevels; ++level) {
        const std::int64_t key = value >> (level * kDigitBits);
        auto add = statements_.Use(kAdd);
        if (!add->Bind(1, mode).Bind(2, tree).Bind(3, std::int64_t{level}).Bind(4, key).Bind(5, delta).Run())
            return false;
        // Only a removal can bring a row down to 0. Such rows are deleted so that the range sums
        // do not have to walk over empty keys.
        if (delta >= 0) continue;
        auto drop = statements_.Use(kDropEmpty);
        if (!drop->Bind(1, mode).Bind(2, tree).Bind(3, std::int64_t{level}).Bind(4, key).Run()) return false;
    }
    return true;
}

// Counting a player out needs the same score and reached they were counted in with, or other rows
// are lowered instead. A player who moves is counted out at the old place and in at the new one.
bool SqliteOrderCounts::Count(const std::string& mode, std::int64_t score, std::int64_t reached, std::int64_t delta) {
    return Add(mode, kScoreTree, score, delta) && Add(mode, score, reached, delta);
}

// Reads the players table as it stands, so the rows to be counted must be written before this is
// called.
bool SqliteOrderCounts::Rebuild(const std::string& mode) {
    auto clear = statements_.Use(kClear);
    if (!clear->Bind(1, mode).Run()) return false;
    for (const char* fill : {kFillScores, kFillArrivals}) {
        for (int level = 0; level < kLevels; ++level) {
            auto run = statements_.Use(fill);
            if (!run->Bind(1, mode).Bind(2, std::int64_t{level}).Bind(3, std::int64_t{level * kDigitBits}).Run())
                return false;
        }
    }
    return true;
}

}  // namespace Tonvale::Leaderboard::Server
