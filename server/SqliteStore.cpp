#include "server/SqliteStore.h"

#include <algorithm>
#include <optional>

#include <sqlite3.h>

namespace Tonvale::Leaderboard::Server {

namespace {

constexpr const char* kSchema = R"(
PRAGMA journal_mode=WAL;
PRAGMA synchronous=FULL;
CREATE TABLE IF NOT EXISTS boards(mode TEXT PRIMARY KEY, total INTEGER NOT NULL, seq INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS players(mode TEXT NOT NULL, device TEXT NOT NULL, name TEXT NOT NULL,
  score INTEGER NOT NULL, reached INTEGER NOT NULL, PRIMARY KEY(mode, device)) WITHOUT ROWID;
CREATE INDEX IF NOT EXISTS players_order ON players(mode, score DESC, reached);
)";

// One prepared statement; values are always bound, never pasted into the text.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) { ok_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) == SQLITE_OK; }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& Bind(int index, const std::string& text) {
        ok_ = ok_ && sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) ==
                         SQLITE_OK;
        return *this;
    }
    Statement& Bind(int index, std::int64_t value) {
        ok_ = ok_ && sqlite3_bind_int64(stmt_, index, value) == SQLITE_OK;
        return *this;
    }
    // True while a row is there; failed() tells an error from the end.
    bool Step() {
        if (!ok_) return false;
        int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) return true;
        ok_ = rc == SQLITE_DONE;
        return false;
    }
    bool Run() {
        Step();
        return ok_;
    }
    std::int64_t Int(int column) const { return sqlite3_column_int64(stmt_, column); }
    std::string Text(int column) const {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt_, column))) : std::string();
    }
    bool Failed() const { return !ok_; }
    void Reset() {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
    bool ok_ = false;
};

bool Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

// Rolls back unless committed, so a failed step leaves nothing half stored.
class Transaction {
public:
    explicit Transaction(sqlite3* db) : db_(db) { begun_ = Exec(db_, "BEGIN IMMEDIATE"); }
    ~Transaction() {
        if (begun_) Exec(db_, "ROLLBACK");
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    bool Begun() const { return begun_; }
    bool Commit() {
        if (!begun_ || !Exec(db_, "COMMIT")) return false;
        begun_ = false;
        return true;
    }

private:
    sqlite3* db_;
    bool begun_ = false;
};

// The board's next arrival number (ties are listed by it); creates the board, counting a new player.
std::optional<std::int64_t> NextSeq(sqlite3* db, const std::string& mode, std::int64_t newPlayers, std::int64_t steps) {
    Statement bump(db,
                   "INSERT INTO boards(mode, total, seq) VALUES(?1, ?2, ?3) "
                   "ON CONFLICT(mode) DO UPDATE SET total = total + ?2, seq = seq + ?3 RETURNING seq");
    bump.Bind(1, mode).Bind(2, newPlayers).Bind(3, steps);
    if (!bump.Step()) return std::nullopt;
    std::int64_t seq = bump.Int(0);
    while (bump.Step()) {
    }
    if (bump.Failed()) return std::nullopt;
    return seq;
}

std::optional<std::int64_t> CountAbove(sqlite3* db, const std::string& mode, std::int64_t score) {
    Statement count(db, "SELECT COUNT(*) FROM players WHERE mode = ?1 AND score > ?2");
    count.Bind(1, mode).Bind(2, score);
    if (!count.Step()) return std::nullopt;
    return count.Int(0);
}

}  // namespace

std::unique_ptr<SqliteStore> SqliteStore::Open(const std::string& path, std::string& error) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr) !=
        SQLITE_OK) {
        error = "cannot open " + path + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, 5000);
    if (!Exec(db, kSchema)) {
        error = "cannot prepare " + path + ": " + sqlite3_errmsg(db);
        sqlite3_close(db);
        return nullptr;
    }
    return std::unique_ptr<SqliteStore>(new SqliteStore(db));
}

SqliteStore::~SqliteStore() { sqlite3_close(db_); }

bool SqliteStore::SubmitAndRead(const Submission& submission, View view, BoardView& out) {
    std::lock_guard lock(mutex_);
    return Submit(submission, view, out);
}

bool SqliteStore::Submit(const Submission& submission, View view, BoardView& out) {
    Transaction transaction(db_);
    if (!transaction.Begun()) return false;
    Statement find(db_, "SELECT score, name FROM players WHERE mode = ?1 AND device = ?2");
    find.Bind(1, submission.mode).Bind(2, submission.device);
    const bool known = find.Step();
    if (find.Failed()) return false;
    if (!known || submission.score > find.Int(0)) {
        auto seq = NextSeq(db_, submission.mode, known ? 0 : 1, 1);
        if (!seq) return false;
        Statement put(db_,
                      "INSERT INTO players(mode, device, name, score, reached) VALUES(?1, ?2, ?3, ?4, ?5) "
                      "ON CONFLICT(mode, device) DO UPDATE SET name = ?3, score = ?4, reached = ?5");
        put.Bind(1, submission.mode)
            .Bind(2, submission.device)
            .Bind(3, submission.name)
            .Bind(4, submission.score)
            .Bind(5, *seq);
        if (!put.Run()) return false;
    } else if (find.Text(1) != submission.name) {
        Statement rename(db_, "UPDATE players SET name = ?3 WHERE mode = ?1 AND device = ?2");
        rename.Bind(1, submission.mode).Bind(2, submission.device).Bind(3, submission.name);
        if (!rename.Run()) return false;
    }
    if (!ReadView(submission.mode, submission.device, view, out)) return false;
    return transaction.Commit();
}

bool SqliteStore::ReadView(const std::string& mode, const std::string& device, View view, BoardView& out) {
    out = BoardView{};
    Statement me(db_, "SELECT name, score, reached FROM players WHERE mode = ?1 AND device = ?2");
    me.Bind(1, mode).Bind(2, device);
    if (!me.Step()) return false;
    out.user.name = me.Text(0);
    out.user.score = me.Int(1);
    const std::int64_t reached = me.Int(2);
    auto above = CountAbove(db_, mode, out.user.score);
    if (!above) return false;
    out.user.rank = *above + 1;
    Statement total(db_, "SELECT total FROM boards WHERE mode = ?1");
    total.Bind(1, mode);
    if (!total.Step()) return false;
    out.total = total.Int(0);
    if (view == View::User) return true;
    out.hasList = true;
    if (view == View::Top) return ReadRows(mode, 0, kTopRows, out.list);
    // The player's place in the listed order: everyone better, and the equals who got there first.
    Statement place(db_,
                    "SELECT COUNT(*) FROM players WHERE mode = ?1 AND (score > ?2 OR (score = ?2 AND reached < ?3))");
    place.Bind(1, mode).Bind(2, out.user.score).Bind(3, reached);
    if (!place.Step()) return false;
    const std::int64_t offset = std::max<std::int64_t>(0, place.Int(0) - kRangeRowsEachSide);
    return ReadRows(mode, offset, 2 * kRangeRowsEachSide + 1, out.list);
}

bool SqliteStore::ReadRows(const std::string& mode, std::int64_t offset, int count, std::vector<BoardRow>& rows) {
    Statement list(db_,
                   "SELECT name, score FROM players WHERE mode = ?1 ORDER BY score DESC, reached LIMIT ?2 OFFSET ?3");
    list.Bind(1, mode).Bind(2, static_cast<std::int64_t>(count)).Bind(3, offset);
    while (list.Step()) {
        BoardRow row{0, list.Text(0), list.Int(1)};
        if (!rows.empty() && rows.back().score == row.score) {
            row.rank = rows.back().rank;
        } else if (offset == 0) {
            row.rank = static_cast<std::int64_t>(rows.size()) + 1;  // every row above is better
        } else {
            auto above = CountAbove(db_, mode, row.score);
            if (!above) return false;
            row.rank = *above + 1;
        }
        rows.push_back(std::move(row));
    }
    return !list.Failed();
}

bool SqliteStore::Seed(const std::string& mode, std::int64_t players) {
    std::lock_guard lock(mutex_);
    Transaction transaction(db_);
    if (!transaction.Begun()) return false;
    auto last = NextSeq(db_, mode, 0, players);
    if (!last) return false;
    Statement put(db_,
                  "INSERT INTO players(mode, device, name, score, reached) VALUES(?1, ?2, ?3, ?4, ?5) "
                  "ON CONFLICT(mode, device) DO NOTHING");
    for (std::int64_t i = 0; i < players; ++i) {
        put.Reset();
        put.Bind(1, mode)
            .Bind(2, "seed-" + std::to_string(i))
            .Bind(3, "Player " + std::to_string(i + 1))
            .Bind(4, SeedScore(i))
            .Bind(5, *last - players + i + 1);
        if (!put.Run()) return false;
    }
    // Seeding twice adds nobody twice.
    Statement recount(db_, "UPDATE boards SET total = (SELECT COUNT(*) FROM players WHERE mode = ?1) WHERE mode = ?1");
    recount.Bind(1, mode);
    if (!recount.Run()) return false;
    return transaction.Commit();
}

std::int64_t SqliteStore::Total(const std::string& mode) {
    std::lock_guard lock(mutex_);
    Statement total(db_, "SELECT total FROM boards WHERE mode = ?1");
    total.Bind(1, mode);
    if (total.Step()) return total.Int(0);
    return total.Failed() ? -1 : 0;
}

}  // namespace Tonvale::Leaderboard::Server
