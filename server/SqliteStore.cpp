/*
 * Stores submissions in SQLite and answers with the player's place on the board. Serve first tries
 * a read transaction; if that finds a new player, a higher score or another name, it takes
 * writeMutex_ and runs Write. Write changes the player's row, the score counts, the board's total
 * and its sequence number in one transaction, because ranks come from the counts while rows come
 * from players, and the two have to agree. Among equal scores the lower reached stands first.
 */
#include "server/SqliteStore.h"

#include <algorithm>
#include <optional>

#include <sqlite3.h>

#include "platform/core/Log.h"
#include "server/SqliteScoreCounts.h"
#include "server/SqliteStatements.h"

namespace Tonvale::Leaderboard::Server {

namespace {

// Run on each connection: how hard a commit syncs is a connection's own setting, and so is the
// memory map through which the pool's connections share the file's pages instead of each copying
// them into its own cache.
constexpr const char* kSchema = R"(
PRAGMA journal_mode=WAL;
PRAGMA synchronous=FULL;
PRAGMA mmap_size=1073741824;
CREATE TABLE IF NOT EXISTS boards(mode TEXT PRIMARY KEY, total INTEGER NOT NULL, seq INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS players(mode TEXT NOT NULL, device TEXT NOT NULL, name TEXT NOT NULL,
  score INTEGER NOT NULL, reached INTEGER NOT NULL, PRIMARY KEY(mode, device)) WITHOUT ROWID;
CREATE INDEX IF NOT EXISTS players_order ON players(mode, score DESC, reached);
CREATE TABLE IF NOT EXISTS raised(mode TEXT NOT NULL, device TEXT NOT NULL, at INTEGER NOT NULL,
  PRIMARY KEY(mode, device)) WITHOUT ROWID;
)";
// Files from before the score counts get them built once (version 1 kept counts of another form).
constexpr std::int64_t kSchemaVersion = 2;
constexpr const char* kDropOldCounts = "DROP TABLE IF EXISTS order_counts";

constexpr const char* kFindPlayer = "SELECT name, score, reached FROM players WHERE mode = ?1 AND device = ?2";
constexpr const char* kBump =
    "INSERT INTO boards(mode, total, seq) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(mode) DO UPDATE SET total = total + ?2, seq = seq + ?3 RETURNING seq";
constexpr const char* kPut =
    "INSERT INTO players(mode, device, name, score, reached) VALUES(?1, ?2, ?3, ?4, ?5) "
    "ON CONFLICT(mode, device) DO UPDATE SET name = ?3, score = ?4, reached = ?5";
constexpr const char* kRaisedAt = "SELECT at FROM raised WHERE mode = ?1 AND device = ?2";
constexpr const char* kPutRaisedAt =
    "INSERT INTO raised(mode, device, at) VALUES(?1, ?2, ?3) ON CONFLICT(mode, device) DO UPDATE SET at = ?3";
constexpr const char* kRename = "UPDATE players SET name = ?3 WHERE mode = ?1 AND device = ?2";
constexpr const char* kTotal = "SELECT total FROM boards WHERE mode = ?1";
// This query and the four walks below put their limit in ?4, which makes SQLite accept binds for
// ?1 to ?4 even where a text leaves some out. Walk can therefore bind the same four values for
// each, though this one uses neither ?2 nor ?3.
constexpr const char* kTop = "SELECT name, score FROM players WHERE mode = ?1 ORDER BY score DESC, reached LIMIT ?4";
// The rows next to a place (score ?2, arrival ?3), nearest first, each walked along the index.
constexpr const char* kEarlierTies =
    "SELECT name, score FROM players WHERE mode = ?1 AND score = ?2 AND reached < ?3 ORDER BY reached DESC LIMIT ?4";
// The exact reverse of players_order, so the index can be read backwards: the lowest score above
// comes first, and within it the latest arrival, which the list shows last of that score.
constexpr const char* kHigher =
    "SELECT name, score FROM players WHERE mode = ?1 AND score > ?2 ORDER BY score, reached DESC LIMIT ?4";
constexpr const char* kLaterTies =
    "SELECT name, score FROM players WHERE mode = ?1 AND score = ?2 AND reached > ?3 ORDER BY reached LIMIT ?4";
constexpr const char* kLower =
    "SELECT name, score FROM players WHERE mode = ?1 AND score < ?2 ORDER BY score DESC, reached LIMIT ?4";
constexpr const char* kSeedPut =
    "INSERT INTO players(mode, device, name, score, reached) VALUES(?1, ?2, ?3, ?4, ?5) "
    "ON CONFLICT(mode, device) DO NOTHING";
constexpr const char* kRecount =
    "UPDATE boards SET total = (SELECT COUNT(*) FROM players WHERE mode = ?1) WHERE mode = ?1";
constexpr const char* kModes = "SELECT mode FROM boards";

// Appends up to limit rows of the query, walking away from the place.
bool Walk(StatementCache& statements, const char* sql, const std::string& mode, std::int64_t score,
          std::int64_t reached, std::int64_t limit, std::vector<BoardRow>& rows) {
    // SQLite reads a negative LIMIT as no limit at all, so such a value must not reach the query.
    if (limit <= 0) return true;
    auto walk = statements.Use(sql);
    walk->Bind(1, mode).Bind(2, score).Bind(3, reached).Bind(4, limit);
    while (walk->Step()) rows.push_back({0, walk->Text(0), walk->Int(1)});
    return !walk->Failed();
}

}  // namespace

struct SqliteStore::Connection {
    explicit Connection(sqlite3* handle)
        : db(handle),
          statements(std::make_unique<StatementCache>(handle)),
          counts(std::make_unique<SqliteScoreCounts>(*statements)) {}
    // counts refers to the cache, so it goes first. sqlite3_close refuses with SQLITE_BUSY while a
    // prepared statement is left, and the handle would then stay open.
    ~Connection() {
        counts.reset();
        statements.reset();  // statements go before their connection
        sqlite3_close(db);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    sqlite3* db;
    std::unique_ptr<StatementCache> statements;
    std::unique_ptr<SqliteScoreCounts> counts;
};

// A pooled connection, given back when the lease goes; null when none could be opened.
class SqliteStore::Lease {
public:
    Lease(SqliteStore& store, std::unique_ptr<Connection> connection)
        : store_(store), connection_(std::move(connection)) {}
    ~Lease() {
        if (connection_) store_.Release(std::move(connection_));
    }
    Lease(Lease&&) = default;
    Lease& operator=(Lease&&) = delete;
    Connection* operator->() const { return connection_.get(); }
    Connection& operator*() const { return *connection_; }
    explicit operator bool() const { return connection_ != nullptr; }

private:
    SqliteStore& store_;
    std::unique_ptr<Connection> connection_;
};

// path_ is declared before maxConnections_, so it is already filled when compared here, while path
// has been moved from. For :memory: open_ starts at the maximum of 1, so Acquire waits for the one
// connection and never opens a second, which would be a separate, empty database.
SqliteStore::SqliteStore(std::string path, std::unique_ptr<Connection> first)
    : path_(std::move(path)), maxConnections_(path_ == ":memory:" ? 1 : kMaxConnections), open_(1) {
    idle_.push_back(std::move(first));
}

SqliteStore::~SqliteStore() = default;

std::unique_ptr<SqliteStore::Connection> SqliteStore::Connect(const std::string& path, std::string& error) {
    sqlite3* db = nullptr;
    // With NOMUTEX SQLite does not lock the connection itself, so two threads must never use one
    // at the same time; a lease or a session keeps it to one user.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr) !=
        SQLITE_OK) {
        error = "cannot open " + path + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
        sqlite3_close(db);
        return nullptr;
    }
    auto connection = std::make_unique<Connection>(db);
    // Set before the schema runs, since switching to WAL and creating tables may already have to
    // wait for another connection's lock.
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    if (!Exec(db, kSchema) || !Exec(db, SqliteScoreCounts::kSchema)) {
        error = "cannot prepare " + path + ": " + sqlite3_errmsg(db);
        return nullptr;
    }
    return connection;
}

std::unique_ptr<SqliteStore> SqliteStore::Open(const std::string& path, std::string& error) {
    auto first = Connect(path, error);
    if (!first) return nullptr;
    if (!Upgrade(*first)) {
        error = "cannot upgrade " + path + ": " + sqlite3_errmsg(first->db);
        return nullptr;
    }
    return std::unique_ptr<SqliteStore>(new SqliteStore(path, std::move(first)));
}

// Takes the connection given back last, or opens another while fewer than maxConnections_ exist;
// otherwise waits. The slot is counted in open_ before the lock is dropped, so threads opening at
// the same time cannot exceed the limit, and a slow open holds up nobody else.
SqliteStore::Lease SqliteStore::Acquire() {
    std::unique_lock lock(poolMutex_);
    poolFreed_.wait(lock, [this] { return !idle_.empty() || open_ < maxConnections_; });
    if (!idle_.empty()) {
        auto connection = std::move(idle_.back());
        idle_.pop_back();
        return Lease(*this, std::move(connection));
    }
    ++open_;
    lock.unlock();
    std::string error;
    auto connection = Connect(path_, error);
    if (!connection) {
        Engine::Debug::LogError("Leaderboard store: " + error);
        lock.lock();
        --open_;
        poolFreed_.notify_one();
    }
    return Lease(*this, std::move(connection));
}

void SqliteStore::Release(std::unique_ptr<Connection> connection) {
    std::lock_guard lock(poolMutex_);
    idle_.push_back(std::move(connection));
    poolFreed_.notify_one();
}

// Runs on the first connection, before the store object exists. The rebuilt counts and the new
// version number are committed together; a failure in between rolls both back, and the next Open
// starts the upgrade again. A new file has no boards yet, so there is nothing to rebuild.
bool SqliteStore::Upgrade(Connection& c) {
    Statement version(c.db, "PRAGMA user_version");
    if (!version.Step()) return false;
    if (version.Int(0) >= kSchemaVersion) return true;
    Transaction transaction(c.db);
    if (!transaction.Begun()) return false;
    std::vector<std::string> modes;
    {
        auto list = c.statements->Use(kModes);
        while (list->Step()) modes.push_back(list->Text(0));
        if (list->Failed()) return false;
    }
    if (!Exec(c.db, kDropOldCounts)) return false;
    for (const std::string& mode : modes) {
        if (!c.counts->Rebuild(mode)) return false;
    }
    const std::string setVersion = "PRAGMA user_version = " + std::to_string(kSchemaVersion);
    return Exec(c.db, setVersion.c_str()) && transaction.Commit();
}

// A server thread's connection, opened with the session (and again after it could not be).
class SqliteStore::Session final : public StoreSession {
public:
    explicit Session(SqliteStore& store) : store_(store) { Reconnect(); }

    // Each request has its own transaction and its own ok, so one failure does not undo its
    // neighbours. While there is no connection, each request tries again to open one.
    void SubmitAndReadAll(std::span<StoreRequest> requests) override {
        for (StoreRequest& request : requests) {
            request.ok = (connection_ || Reconnect()) &&
                         store_.Serve(*connection_, request.submission, request.view, request.out);
        }
    }

private:
    bool Reconnect() {
        std::string error;
        connection_ = Connect(store_.path_, error);
        if (!connection_) Engine::Debug::LogError("Leaderboard store: " + error);
        return connection_ != nullptr;
    }

    SqliteStore& store_;
    std::unique_ptr<Connection> connection_;
};

std::unique_ptr<StoreSession> SqliteStore::NewSession() {
    // An in-memory board is one connection's own, so its sessions share it through the pool.
    if (maxConnections_ == 1) return BoardStore::NewSession();
    return std::make_unique<Session>(*this);
}

bool SqliteStore::SubmitAndRead(const Submission& submission, View view, BoardView& out) {
    Lease connection = Acquire();
    return connection && Serve(*connection, submission, view, out);
}

// NeedsWrite is only a hint: the snapshot is gone by the time the mutex is held, and another
// thread may have written in between. Write therefore looks the player up again; if the same
// submission came twice at once, the second finds it stored and changes nothing.
bool SqliteStore::Serve(Connection& c, const Submission& submission, View view, BoardView& out) {
    switch (TryRead(c, submission, view, out)) {
        case ReadOnly::Done: return true;
        case ReadOnly::Failed: return false;
        case ReadOnly::NeedsWrite: break;
    }
    std::lock_guard lock(writeMutex_);
    return Write(c, submission, view, out);
}

std::optional<std::int64_t> SqliteStore::NextSeq(Connection& c, const std::string& mode, std::int64_t newPlayers,
                                                 std::int64_t steps) {
    auto bump = c.statements->Use(kBump);
    bump->Bind(1, mode).Bind(2, newPlayers).Bind(3, steps);
    if (!bump->Step()) return std::nullopt;
    const std::int64_t seq = bump->Int(0);
    while (bump->Step()) {
    }
    if (bump->Failed()) return std::nullopt;
    return seq;
}

SqliteStore::ReadOnly SqliteStore::TryRead(Connection& c, const Submission& submission, View view, BoardView& out) {
    // BEGIN alone reads nothing yet: the first SELECT fixes the snapshot, and rank, total and rows
    // all come from it. Declared first, the transaction is destroyed last, after the statement
    // handles have been reset.
    Transaction snapshot(c.db, Transaction::Kind::Read);
    if (!snapshot.Begun()) return ReadOnly::Failed;
    BoardRow user;
    std::int64_t reached = 0;
    {
        auto find = c.statements->Use(kFindPlayer);
        find->Bind(1, submission.mode).Bind(2, submission.device);
        const bool known = find->Step();
        if (find->Failed()) return ReadOnly::Failed;
        // With 500 stored under the same name, 500 and 300 are answered from here, while 501 goes
        // to Write.
        if (!known || submission.score > find->Int(1) || find->Text(0) != submission.name) return ReadOnly::NeedsWrite;
        user = {0, find->Text(0), find->Int(1)};
        reached = find->Int(2);
    }
    // The row just read is the player's in this snapshot: the view starts from it.
    if (!ReadViewFrom(c, submission.mode, std::move(user), reached, view, out)) return ReadOnly::Failed;
    return snapshot.Commit() ? ReadOnly::Done : ReadOnly::Failed;
}

bool SqliteStore::Write(Connection& c, const Submission& submission, View view, BoardView& out) {
    Transaction transaction(c.db);
    if (!transaction.Begun()) return false;
    std::optional<std::int64_t> oldScore;
    std::string oldName;
    {
        // Scoped so that the handle resets before ReadView uses the same text: the cache keeps one
        // statement per text, and two live handles would share its cursor.
        auto find = c.statements->Use(kFindPlayer);
        find->Bind(1, submission.mode).Bind(2, submission.device);
        if (find->Step()) {
            oldName = find->Text(0);
            oldScore = find->Int(1);
        }
        if (find->Failed()) return false;
    }
    if (oldScore && submission.score > *oldScore && submission.maxLandingsPerSecond > 0) {
        // A best that was never raised since this rule came (or a seeded one) has no time to go by.
        auto raised = c.statements->Use(kRaisedAt);
        raised->Bind(1, submission.mode).Bind(2, submission.device);
        const bool known = raised->Step();
        if (raised->Failed()) return false;
        if (known && !PlausibleRise(*oldScore, submission.score, submission.at - raised->Int(0),
                                    submission.maxLandingsPerSecond)) {
            out = BoardView{};
            out.implausible = true;
            return true;  // rolled back: nothing was written
        }
    }
    if (!oldScore || submission.score > *oldScore) {
        auto raisedAt = c.statements->Use(kPutRaisedAt);
        if (!raisedAt->Bind(1, submission.mode).Bind(2, submission.device).Bind(3, submission.at).Run()) return false;
        // A higher score counts as a new arrival, behind those who already hold it, so it takes a
        // new sequence number. A rise from 500 to 700 takes one player out of the counts at 500
        // and puts one in at 700; a new player is only counted in, and adds 1 to the total.
        auto seq = NextSeq(c, submission.mode, oldScore ? 0 : 1, 1);
        if (!seq) return false;
        if (oldScore && !c.counts->Count(submission.mode, *oldScore, -1)) return false;
        if (!c.counts->Count(submission.mode, submission.score, 1)) return false;
        auto put = c.statements->Use(kPut);
        put->Bind(1, submission.mode)
            .Bind(2, submission.device)
            .Bind(3, submission.name)
            .Bind(4, submission.score)
            .Bind(5, *seq);
        if (!put->Run()) return false;
    } else if (oldName != submission.name) {
        // reached stays as it is, so a rename does not cost the place among ties, and a lower
        // submitted score is dropped.
        auto rename = c.statements->Use(kRename);
        rename->Bind(1, submission.mode).Bind(2, submission.device).Bind(3, submission.name);
        if (!rename->Run()) return false;
    }
    // Read inside the transaction, so the answer includes the new score, and a failed read undoes
    // the write.
    if (!ReadView(c, submission.mode, submission.device, view, out)) return false;
    return transaction.Commit();
}

bool SqliteStore::ReadView(Connection& c, const std::string& mode, const std::string& device, View view,
                           BoardView& out) {
    BoardRow user;
    std::int64_t reached = 0;
    {
        auto me = c.statements->Use(kFindPlayer);
        me->Bind(1, mode).Bind(2, device);
        if (!me->Step()) return false;
        user = {0, me->Text(0), me->Int(1)};
        reached = me->Int(2);
    }
    return ReadViewFrom(c, mode, std::move(user), reached, view, out);
}

bool SqliteStore::ReadViewFrom(Connection& c, const std::string& mode, BoardRow user, std::int64_t reached, View view,
                               BoardView& out) {
    out = BoardView{};
    out.user = std::move(user);
    // Equal scores share a rank: with 900, 800, 800 and 700 on the board, both 800s have one
    // better player and rank 2, and the 700 has three and ranks 4.
    const auto better = c.counts->Better(mode, out.user.score);
    if (!better) return false;
    out.user.rank = *better + 1;
    {
        auto total = c.statements->Use(kTotal);
        total->Bind(1, mode);
        if (!total->Step()) return false;
        out.total = total->Int(0);
    }
    if (view == View::User) return true;
    out.hasList = true;
    if (view == View::Top) {
        if (!Walk(*c.statements, kTop, mode, 0, 0, kTopRows, out.list)) return false;
        RankRows(out.list, 0, 0);
        return true;
    }
    return ReadRange(c, mode, out.user, reached, *better, out.list);
}

// Builds the window outwards from the player, each walk getting the room the last one left. Were
// kRangeRowsEachSide 5, the window would be 11 rows, and two rows above plus the player would
// leave room for eight below. Rows missing at the top are thus made up below, but near the bottom
// the window just stays shorter.
bool SqliteStore::ReadRange(Connection& c, const std::string& mode, const BoardRow& user, std::int64_t reached,
                            std::int64_t better, std::vector<BoardRow>& rows) {
    // Up to kRangeRowsEachSide rows above the player, and enough below to fill the window.
    constexpr std::int64_t kWindow = 2 * kRangeRowsEachSide + 1;
    std::vector<BoardRow> above;
    if (!Walk(*c.statements, kEarlierTies, mode, user.score, reached, kRangeRowsEachSide, above) ||
        !Walk(*c.statements, kHigher, mode, user.score, reached,
              kRangeRowsEachSide - static_cast<std::int64_t>(above.size()), above))
        return false;
    rows.assign(above.rbegin(), above.rend());
    rows.push_back(user);
    if (!Walk(*c.statements, kLaterTies, mode, user.score, reached, kWindow - static_cast<std::int64_t>(rows.size()),
              rows) ||
        !Walk(*c.statements, kLower, mode, user.score, reached, kWindow - static_cast<std::int64_t>(rows.size()), rows))
        return false;
    // Rows follow each other in the listed order, so between two neighbours' scores lies nobody:
    // a row's rank steps from its neighbour's by the number of players at the higher score.
    const size_t me = above.size();
    rows[me].rank = better + 1;
    // Going up, the rank falls by the number of players at the higher row's score: from an 800 at
    // rank 4 to a 900 held by two, 4 - 2 = 2.
    for (size_t i = me; i-- > 0;) {
        if (rows[i].score == rows[i + 1].score) {
            rows[i].rank = rows[i + 1].rank;
            continue;
        }
        const auto at = c.counts->At(mode, rows[i].score);
        if (!at) return false;
        rows[i].rank = rows[i + 1].rank - *at;
    }
    // Going down, it grows by the players at the score just left, including those above the
    // window: from that 900 at rank 2, the 800 gets 2 + 2 = 4.
    for (size_t i = me + 1; i < rows.size(); ++i) {
        if (rows[i].score == rows[i - 1].score) {
            rows[i].rank = rows[i - 1].rank;
            continue;
        }
        const auto at = c.counts->At(mode, rows[i - 1].score);
        if (!at) return false;
        rows[i].rank = rows[i - 1].rank + *at;
    }
    return true;
}

bool SqliteStore::Seed(const std::string& mode, std::int64_t players) {
    Lease connection = Acquire();
    if (!connection) return false;
    Connection& c = *connection;
    // The connection is leased before the mutex is taken, as in SubmitAndRead; the other order
    // could leave a writer waiting for a connection whose holders wait for the mutex.
    std::lock_guard lock(writeMutex_);
    Transaction transaction(c.db);
    if (!transaction.Begun()) return false;
    // Reserves one sequence number per player at once: with seq at 10 and 100 players, last is 110
    // and the loop hands out 11 to 110. The total grows by 0 here because some players may already
    // exist; the recount below settles it.
    auto last = NextSeq(c, mode, 0, players);
    if (!last) return false;
    for (std::int64_t i = 0; i < players; ++i) {
        auto put = c.statements->Use(kSeedPut);
        put->Bind(1, mode)
            .Bind(2, "seed-" + std::to_string(i))
            .Bind(3, "Player " + std::to_string(i + 1))
            .Bind(4, SeedScore(i))
            .Bind(5, *last - players + i + 1);
        if (!put->Run()) return false;
    }
    // Seeding twice adds nobody twice.
    auto recount = c.statements->Use(kRecount);
    if (!recount->Bind(1, mode).Run()) return false;
    // The inserts bypass Count, so the counts are rebuilt in the same transaction. The commit has
    // to come before the checkpoint, which cannot run inside an open write transaction.
    if (!c.counts->Rebuild(mode) || !transaction.Commit()) return false;
    // A seeded board is read from the file itself, not looked up page by page in a long log. A
    // reader in the way only leaves the log for the next checkpoint.
    Exec(c.db, "PRAGMA wal_checkpoint(TRUNCATE)");
    return true;
}

// Gives 0 for a board without a row, and -1 on an error or when no connection could be had.
std::int64_t SqliteStore::Total(const std::string& mode) {
    Lease connection = Acquire();
    if (!connection) return -1;
    Connection& c = *connection;
    auto total = c.statements->Use(kTotal);
    total->Bind(1, mode);
    if (total->Step()) return total->Int(0);
    return total->Failed() ? -1 : 0;
}

}  // namespace Tonvale::Leaderboard::Server
