/*
 * Keeps preference rows in a single SQLite table and handles the files around it. Open is the way
 * in: it opens a connection, checks the pages, then the schema, and fills Rows, so a handle it
 * returns has passed each stage. Commit and CommitEverything change the table through
 * InTransaction, where Classify turns SQLite's codes into a Failure that tells the caller whether
 * to retry or set the file aside. Copy and WriteNew build a complete file under a temporary name,
 * close it, sync it and rename it into place, in that order. SetAside and Copies share one naming
 * scheme, so what the first renames the second can list.
 */
#include "platform/storage/PrefsDatabase.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <system_error>
#include <vector>

#include "platform/core/Log.h"
#include "platform/storage/Files.h"

namespace Engine::PrefsDatabase {

namespace fs = std::filesystem;

namespace {

using Entry = PlayerPrefs::Entry;
using Kind = PlayerPrefs::Entry::Kind;

struct StmtFinalize {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Stmt = std::unique_ptr<sqlite3_stmt, StmtFinalize>;

// Another process on the file makes a commit wait this long at most before it is retried later,
// so a locked file never holds the writer (and never the frame) for long.
constexpr int kBusyMilliseconds = 50;

// The value column has no declared type, so SQLite keeps each value in the storage class it was
// bound with; Decode relies on that when it asks for the column type. The kind numbers are 0 text,
// 1 int and 2 float, and WriteEntry and Decode must agree on them.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID";

// A null handle is what sqlite3_open_v2 leaves when it could not allocate the connection, so there
// is no object to ask for a message.
std::string DbError(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }

// Extended codes carry the primary code in their low byte: SQLITE_BUSY_SNAPSHOT is 517 (0x205),
// and 0x205 & 0xff is 5, SQLITE_BUSY. Comparing without the mask would miss it once extended codes
// are on.
bool IsBusy(int rc) { return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED; }

// The result goes to code on success too, while error is written on failure alone. The message
// belongs to SQLite and is released with sqlite3_free, which accepts null.
bool Exec(sqlite3* db, const char* sql, std::string& error, int* code = nullptr) {
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    if (code) *code = rc;
    if (rc == SQLITE_OK) return true;
    error = message ? message : DbError(db);
    sqlite3_free(message);
    return false;
}

// Null when the SQL does not compile, for instance because the table cannot be read; callers test
// for it and take the reason from the connection.
Stmt Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
    return Stmt(s);
}

std::string Text(sqlite3_stmt* s, int column) {
    // The text is fetched before its length, since the fetch may convert the value and change its
    // byte count. Taking the length from SQLite keeps embedded NULs; an SQL NULL gives an empty
    // string.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
    return std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(s, column)));
}

// A file name as an SQLite URI, read-only and immutable: the way to read a WAL store in a folder
// where its companion files cannot be made.
std::string ImmutableUri(const fs::path& file) {
    std::string uri = "file:";
    for (const char c : file.string()) {
        // Left as they are, '?' would start the query, '#' the fragment and '%' an escape, and
        // SQLite would open another name. "a#b" becomes "file:a%23b?immutable=1": '#' is 0x23, so
        // the digits are kHex[2] and kHex[3].
        if (c == '?' || c == '#' || c == '%') {
            static constexpr char kHex[] = "0123456789ABCDEF";
            uri += '%';
            uri += kHex[(static_cast<unsigned char>(c) >> 4) & 0xf];
            uri += kHex[static_cast<unsigned char>(c) & 0xf];
        } else {
            uri += c;
        }
    }
    return uri + "?immutable=1";
}

std::string Join(const std::vector<std::string>& parts) {
    std::string out;
    for (const auto& p : parts) out += (out.empty() ? "" : ", ") + p;
    return out;
}

// The prefs table with exactly its three columns; no table at all only in a store never written.
bool SchemaSound(sqlite3* db, bool mayBeNew, bool& isNew, std::string& error) {
    std::vector<std::string> tables;
    {
        Stmt s = Prepare(db, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name");
        if (!s) {
            error = DbError(db);
            return false;
        }
        while (sqlite3_step(s.get()) == SQLITE_ROW) tables.push_back(Text(s.get(), 0));
    }
    isNew = false;
    if (std::find(tables.begin(), tables.end(), "prefs") == tables.end()) {
        // A database that holds other tables but no prefs is refused even when it may be new, so
        // the table is never added to someone else's file.
        if (tables.empty() && mayBeNew) {
            isNew = true;
            return true;
        }
        error = tables.empty() ? "wrong schema: no prefs table" : "wrong schema: no prefs table, only " + Join(tables);
        return false;
    }
    std::vector<std::string> columns;
    // Column 1 of table_info is the name. The comparison covers order as well as names, but not
    // the declared types; a statement that fails to prepare leaves the list empty and is refused
    // the same way.
    Stmt s = Prepare(db, "PRAGMA table_info(prefs)");
    while (s && sqlite3_step(s.get()) == SQLITE_ROW) columns.push_back(Text(s.get(), 1));
    if (columns != std::vector<std::string>{"key", "kind", "value"}) {
        error = "wrong schema: prefs has the columns " + Join(columns);
        return false;
    }
    return true;
}

// A stored value read into its slot exactly, or refused (false, with what it holds).
bool Decode(sqlite3_stmt* s, Entry& e, std::string& holds) {
    // Column numbers follow the SELECT in ReadRows: 0 key, 1 kind, 2 value. The kind picks the
    // slot, and the storage class decides whether the value fits it.
    const int kind = sqlite3_column_int(s, 1);
    const int type = sqlite3_column_type(s, 2);
    constexpr int64_t kIntMin = std::numeric_limits<int>::min(), kIntMax = std::numeric_limits<int>::max();
    switch (kind) {
        case 0:
            e.kind = Kind::Text;
            if (type == SQLITE_NULL) break;
            // Numbers are accepted here through SQLite's own conversion, so a stored integer 42
            // reads as "42"; NULL alone is refused.
            e.text = Text(s, 2);
            return true;
        case 1:
            e.kind = Kind::Int;
            if (type == SQLITE_INTEGER) {
                const int64_t v = sqlite3_column_int64(s, 2);
                holds = std::to_string(v);
                // Checked at 64 bits before narrowing: 2147483648 is refused instead of wrapping
                // to a negative int.
                if (v < kIntMin || v > kIntMax) return false;
                e.intValue = static_cast<int>(v);
                return true;
            }
            if (type == SQLITE_FLOAT) {
                const double d = sqlite3_column_double(s, 2);
                holds = std::to_string(d);
                // The range is tested before the cast, because casting a double outside int's
                // range is undefined. The negated form also turns NaN away, as its comparisons are
                // false. 3.0 reads as 3; 3.5 and 2147483648.0 are refused.
                if (!(d >= static_cast<double>(kIntMin) && d <= static_cast<double>(kIntMax)) || d != std::trunc(d))
                    return false;
                e.intValue = static_cast<int>(d);
                return true;
            }
            break;
        case 2:
            e.kind = Kind::Float;
            if (type == SQLITE_INTEGER) {
                const int64_t v = sqlite3_column_int64(s, 2);
                holds = std::to_string(v);
                // A float has 24 significant bits, so 16777216 survives the round trip, while
                // 16777217 comes back as 16777216 and is refused.
                const float f = static_cast<float>(v);
                // Beyond 2^62 the round trip below cannot overflow-check; no float slot holds such.
                if (v > (int64_t{1} << 62) || v < -(int64_t{1} << 62) || static_cast<int64_t>(f) != v) return false;
                e.floatValue = f;
                return true;
            }
            if (type == SQLITE_FLOAT) {
                const double d = sqlite3_column_double(s, 2);
                holds = std::to_string(d);
                const float f = static_cast<float>(d);
                // 0.5 is the same in both widths and passes; the double 0.1 changes when narrowed
                // and is refused. NaN is exempt because it never equals itself.
                if (!std::isnan(d) && static_cast<double>(f) != d) return false;
                e.floatValue = f;
                return true;
            }
            break;
        default: holds = "a value of the unknown kind " + std::to_string(kind); return false;
    }
    // Reached by a NULL, or by text or a blob in a number slot. The excerpt is cut to 40 bytes to
    // keep the log line short.
    if (holds.empty()) holds = type == SQLITE_NULL ? "nothing" : "text \"" + Text(s, 2).substr(0, 40) + "\"";
    return false;
}

const char* SlotName(Kind kind) {
    switch (kind) {
        case Kind::Int: return "int";
        case Kind::Float: return "float";
        case Kind::Text: break;
    }
    return "string";
}

bool ReadRows(sqlite3* db, Rows& rows, std::string& error) {
    Stmt select = Prepare(db, "SELECT key, kind, value FROM prefs");
    if (!select) {
        error = DbError(db);
        return false;
    }
    rows.clear();
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(select.get())) == SQLITE_ROW) {
        Entry e{};
        e.key = Text(select.get(), 0);
        std::string holds;
        if (!Decode(select.get(), e, holds)) {
            Debug::LogError("PlayerPrefs: " + e.key + " holds " + holds + ", which its " + SlotName(e.kind) +
                            " slot cannot hold exactly; it reads as absent");
            continue;
        }
        // The key is copied first because e, which is moved in the same call, takes its own key
        // along.
        std::string key = e.key;
        rows.insert_or_assign(std::move(key), std::move(e));
    }
    // The loop ends on any code but SQLITE_ROW, and SQLITE_DONE alone means the table was read to
    // its end. After an error rows holds just the part read so far.
    if (step == SQLITE_DONE) return true;
    error = DbError(db);
    return false;
}

bool WriteEntry(sqlite3* db, const Entry& e) {
    Stmt s = Prepare(db, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)");
    if (!s) return false;
    sqlite3_bind_text(s.get(), 1, e.key.data(), static_cast<int>(e.key.size()), SQLITE_TRANSIENT);
    switch (e.kind) {
        case Kind::Text:
            sqlite3_bind_int(s.get(), 2, 0);
            // data() of an empty std::string is not null, so an empty text is stored as text; a
            // null pointer would store NULL, which Decode refuses for this kind.
            sqlite3_bind_text(s.get(), 3, e.text.data(), static_cast<int>(e.text.size()), SQLITE_TRANSIENT);
            break;
        case Kind::Int:
            sqlite3_bind_int(s.get(), 2, 1);
            sqlite3_bind_int64(s.get(), 3, e.intValue);
            break;
        case Kind::Float:
            sqlite3_bind_int(s.get(), 2, 2);
            // Widening a float to double is exact, which is why a finite value written here passes
            // the narrowing check in Decode.
            sqlite3_bind_double(s.get(), 3, static_cast<double>(e.floatValue));
            break;
    }
    return sqlite3_step(s.get()) == SQLITE_DONE;
}

// Deleting a key that has no row also ends in SQLITE_DONE and counts as success.
bool DeleteRow(sqlite3* db, std::string_view key) {
    Stmt s = Prepare(db, "DELETE FROM prefs WHERE key = ?1");
    if (!s) return false;
    sqlite3_bind_text(s.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    return sqlite3_step(s.get()) == SQLITE_DONE;
}

template <class Body>
bool InTransaction(sqlite3* db, std::string& error, Failure& failure, Body&& body) {
    failure = Failure::None;
    int rc = SQLITE_OK;
    // IMMEDIATE takes the write lock at the start, so a file held by another connection shows up
    // here as Busy, after the busy timeout and before any row is touched, not halfway through the
    // body.
    if (!Exec(db, "BEGIN IMMEDIATE", error, &rc)) {
        failure = Classify(rc);
        return false;
    }
    if (body() && Exec(db, "COMMIT", error, &rc)) return true;
    // The statement that failed left its code on the connection; a failed COMMIT reports its own.
    const int code = rc != SQLITE_OK ? rc : sqlite3_extended_errcode(db);
    failure = Classify(code);
    // A false result must not carry the reason None, or a caller that switches on failure would
    // find nothing to act on.
    if (failure == Failure::None) failure = Failure::Damaged;
    // WriteEntry and DeleteRow return false without a message, so it is fetched here, before
    // ROLLBACK replaces what the connection remembers.
    if (error.empty()) error = DbError(db);
    // SQLite may already have rolled back by itself, on a full disk for example, and ROLLBACK then
    // fails; that error goes here so it does not hide the first one.
    std::string ignored;
    Exec(db, "ROLLBACK", ignored);
    return false;
}

bool SyncFile(const fs::path& file) {
    // Read-only is enough for fsync, and it lets the same function sync a folder, which cannot be
    // opened for writing.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// The time a store file was last written: its own or its WAL's, whichever is later.
fs::file_time_type LastWritten(const fs::path& file) {
    std::error_code ec;
    // In WAL mode commits go to the WAL and reach the main file at a checkpoint: with a main file
    // from 10:00 and a WAL from 10:05 the answer is 10:05. A file whose time cannot be read counts
    // as the oldest possible.
    fs::file_time_type t = fs::last_write_time(file, ec);
    if (ec) t = fs::file_time_type::min();
    const fs::file_time_type wal = fs::last_write_time(fs::path(file).concat("-wal"), ec);
    return !ec && wal > t ? wal : t;
}

}  // namespace

Failure Classify(int sqliteCode) {
    // The mask folds extended codes into their family: SQLITE_IOERR_FSYNC is 1034 (0x40A), which
    // leaves 10, SQLITE_IOERR, and so NoRoom.
    switch (sqliteCode & 0xff) {
        case SQLITE_OK:
        case SQLITE_DONE:
        case SQLITE_ROW: return Failure::None;
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return Failure::Busy;
        // The disk, not the file: full, failing, out of memory, or taken away for a moment.
        case SQLITE_FULL:
        case SQLITE_IOERR:
        case SQLITE_NOMEM:
        case SQLITE_CANTOPEN:
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_PROTOCOL:
        case SQLITE_NOLFS: return Failure::NoRoom;
        // SQLITE_CORRUPT and SQLITE_NOTADB land here, but so does a plain SQLITE_ERROR.
        // PrefsWriter sets the file aside on Damaged and retries on NoRoom, so moving a code
        // between the groups changes what happens to the player's file.
        default: return Failure::Damaged;
    }
}

Db Open(const fs::path& file, OpenMode mode, Rows& rows, std::string& error, Failure* failure) {
    Failure ignoredFailure = Failure::None;
    Failure& why = failure ? *failure : ignoredFailure;
    why = Failure::Damaged;  // unless a step below says otherwise
    const bool write = mode == OpenMode::Write;
    std::error_code ec;
    // Sampled before SQLite can create the file. It later decides whether a missing table is
    // acceptable and whether a failure may delete the store.
    const bool existed = fs::exists(file, ec);
    if (!write && !existed) {
        error = "no such file";
        return nullptr;
    }
    if (existed && !fs::is_regular_file(file, ec)) {
        error = "not a file";
        return nullptr;
    }
    // A WAL that was already there may hold commits not yet in the main file, so cleanup removes a
    // companion only if it was absent at this point.
    const bool hadWal = fs::exists(fs::path(file).concat("-wal"), ec);
    const bool hadShm = fs::exists(fs::path(file).concat("-shm"), ec);
    int code = SQLITE_OK;  // the last step's code: tells a full disk from damage
    auto attempt = [&](const std::string& name, int flags) -> Db {
        sqlite3* raw = nullptr;
        code = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
        // Wrapped before the code is checked, because SQLite usually hands out a handle even when
        // opening fails, and it has to be closed.
        Db db(raw);
        if (code != SQLITE_OK) {
            error = DbError(raw);
            return nullptr;
        }
        sqlite3_extended_result_codes(raw, 1);
        sqlite3_busy_timeout(raw, kBusyMilliseconds);
        if (write) {
            // Asked to open read-write, SQLite falls back to read-only on a write-protected file
            // and still reports success. Catching it here gives NoRoom, so the file stays where it
            // is.
            if (sqlite3_db_readonly(raw, "main") == 1) {
                code = SQLITE_READONLY;
                error = "the file is read-only";
                return nullptr;
            }
            // FULL: the WAL is synced at every commit, so a saved value survives even a power cut.
            if (!Exec(raw, "PRAGMA journal_mode=WAL", error, &code) ||
                !Exec(raw, "PRAGMA synchronous=FULL", error, &code))
                return nullptr;
        }
        Stmt check = Prepare(raw, "PRAGMA quick_check");
        if (!check) {
            code = sqlite3_extended_errcode(raw);
            error = DbError(raw);
            return nullptr;
        }
        code = sqlite3_step(check.get());
        if (code != SQLITE_ROW) {
            if (code == SQLITE_DONE) code = SQLITE_CORRUPT;
            error = DbError(raw);
            return nullptr;
        }
        // SQLITE_ROW was the wanted outcome; the shared code goes back to OK before the verdict is
        // judged.
        code = SQLITE_OK;
        const std::string verdict = Text(check.get(), 0);
        if (verdict != "ok") {
            code = SQLITE_CORRUPT;
            error = verdict.empty() ? "integrity check failed" : verdict;
            return nullptr;
        }
        return db;
    };
    // Companions begun by a failed try hold nothing yet (a WAL index cut short by a full disk, say).
    auto removeNewCompanions = [&] {
        if (!hadWal) fs::remove(fs::path(file).concat("-wal"), ec);
        if (!hadShm) fs::remove(fs::path(file).concat("-shm"), ec);
    };
    Db db = write ? attempt(file.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)
                  : attempt(file.string(), SQLITE_OPEN_READONLY);
    if (!db) removeNewCompanions();
    if (!db && !write) {
        // A WAL store whose companions cannot be made here reads as it was last checkpointed.
        const std::string first = error;
        // If the immutable try fails too, the message and code of the ordinary open are restored,
        // so the reported reason is why the file itself would not open.
        const int firstCode = code;
        db = attempt(ImmutableUri(file), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
        if (!db) {
            error = first;
            code = firstCode;
        }
    }
    // What this call made is taken away again on failure: no empty store is left on a full disk.
    auto fail = [&](Failure reason) -> Db {
        why = reason;
        // The connection closes before files are removed, since closing the last one on a WAL
        // store may still checkpoint and touch them.
        db.reset();
        if (write && !existed) {
            for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(fs::path(file).concat(suffix), ec);
        } else {
            removeNewCompanions();
        }
        return nullptr;
    };
    if (!db) return fail(Classify(code) == Failure::None ? Failure::Damaged : Classify(code));

    bool isNew = false;
    // Only a file this open created may lack the table: a store once made always has it.
    if (!SchemaSound(db.get(), write && !existed, isNew, error)) return fail(Failure::Damaged);
    if (isNew) {
        rows.clear();
        if (!Exec(db.get(), kSchema, error, &code)) return fail(Classify(code));
        why = Failure::None;
        return db;
    }
    if (!ReadRows(db.get(), rows, error)) {
        // Read before fail runs, because fail closes the connection that holds this code.
        const Failure reason = Classify(sqlite3_extended_errcode(db.get()));
        return fail(reason == Failure::None ? Failure::Damaged : reason);
    }
    why = Failure::None;
    return db;
}

bool Commit(sqlite3* db, const Changes& changes, std::string& error, Failure& failure) {
    return InTransaction(db, error, failure, [&] {
        // With a and b stored, a Changes that has deleteAll and b = 2 leaves b alone in the table.
        bool ok = !changes.deleteAll || Exec(db, "DELETE FROM prefs", error);
        // Once ok is false no further statement runs, so the connection still holds the first
        // error when InTransaction asks for it.
        for (const auto& [key, e] : changes.keys) ok = ok && (e ? WriteEntry(db, *e) : DeleteRow(db, key));
        return ok;
    });
}

bool CommitEverything(sqlite3* db, const Rows& rows, std::string& error, Failure& failure) {
    return InTransaction(db, error, failure, [&] {
        // The emptied table is not visible to other connections before COMMIT, and a rollback
        // brings the old rows back.
        bool ok = Exec(db, "DELETE FROM prefs", error);
        for (const auto& [key, e] : rows) ok = ok && WriteEntry(db, e);
        return ok;
    });
}

bool Copy(sqlite3* db, const fs::path& to, std::string& error, Failure* failure) {
    Failure ignoredFailure = Failure::None;
    Failure& why = failure ? *failure : ignoredFailure;
    // The early returns below keep this reason; it changes to Damaged only when the backup step
    // reports a corrupt source.
    why = Failure::NoRoom;
    const fs::path temp = fs::path(to).concat(".tmp");
    std::error_code ec;
    fs::remove(temp, ec);
    // A journal left by an interrupted copy could be taken for a hot one and rolled back into the
    // new file.
    fs::remove(fs::path(temp).concat("-journal"), ec);
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(temp.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Db copy(raw);
    if (rc != SQLITE_OK) {
        error = DbError(raw);
        return false;
    }
    sqlite3_backup* backup = sqlite3_backup_init(raw, "main", db, "main");
    if (!backup) {
        error = DbError(raw);
        return false;
    }
    int step = SQLITE_OK;
    for (int tries = 0; tries < 100; ++tries) {
        // -1 copies all pages in one step, under one read of the source, so no commit falls
        // between two pages. A busy step sleeps 10 ms and repeats, at most 100 times: about a
        // second of sleep in all.
        step = sqlite3_backup_step(backup, -1);
        if (!IsBusy(step)) break;
        sqlite3_sleep(10);
    }
    // Finished before raw is used for anything else, as the destination belongs to the backup
    // until then. The copied header still carries the source's WAL mark, which the journal_mode
    // change below clears.
    sqlite3_backup_finish(backup);
    // The copy stands alone: one file, no WAL beside it.
    if (step != SQLITE_DONE || !Exec(raw, "PRAGMA journal_mode=DELETE", error)) {
        // A page of the source that cannot be read is damage; anything else is the copy's disk.
        if ((step & 0xff) == SQLITE_CORRUPT || (step & 0xff) == SQLITE_NOTADB) why = Failure::Damaged;
        if (error.empty()) error = step == SQLITE_DONE ? DbError(raw) : sqlite3_errstr(step);
        copy.reset();
        fs::remove(temp, ec);
        return false;
    }
    copy.reset();
    if (!SyncFile(temp)) {
        error = "cannot sync " + temp.string();
        fs::remove(temp, ec);
        return false;
    }
    // The sync has to come first: otherwise a power cut could leave the final name on a file whose
    // contents never reached the disk.
    fs::rename(temp, to, ec);
    if (ec) {
        error = "cannot rename " + temp.string() + ": " + ec.message();
        fs::remove(temp, ec);
        return false;
    }
    // Makes the rename itself durable. The outcome does not change the result, because the name
    // leads to a whole database either way. A bare file name has an empty parent, hence ".".
    SyncFile(to.parent_path().empty() ? fs::path(".") : to.parent_path());
    why = Failure::None;
    return true;
}

bool WriteNew(const fs::path& file, const Rows& rows, std::string& error, Failure& failure) {
    const fs::path temp = fs::path(file).concat(".new");
    std::error_code ec;
    auto removeTemp = [&] {
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(fs::path(temp).concat(suffix), ec);
    };
    // Open treats a file that exists as an old store, which must already have its table, so
    // leftovers of an interrupted run have to go before it is called.
    removeTemp();
    Rows ignored;
    Db db = Open(temp, OpenMode::Write, ignored, error, &failure);
    if (!db) return false;
    // A rollback journal while it is filled: once closed, the file alone holds everything.
    int code = SQLITE_OK;
    if (!Exec(db.get(), "PRAGMA journal_mode=DELETE", error, &code) ||
        !CommitEverything(db.get(), rows, error, failure)) {
        if (code != SQLITE_OK) failure = Classify(code);
        db.reset();
        removeTemp();
        return false;
    }
    db.reset();
    if (!SyncFile(temp)) {
        error = "cannot sync " + temp.string();
        failure = Failure::NoRoom;
        removeTemp();
        return false;
    }
    // Renaming would silently replace an existing file, and a WAL left beside that name would be
    // matched to the new database. PrefsWriter therefore calls SetAside on an existing store
    // first.
    fs::rename(temp, file, ec);
    if (ec) {
        error = "cannot rename " + temp.string() + ": " + ec.message();
        failure = Failure::NoRoom;
        removeTemp();
        return false;
    }
    SyncFile(file.parent_path().empty() ? fs::path(".") : file.parent_path());
    failure = Failure::None;
    return true;
}

fs::path SetAside(const fs::path& file) {
    const auto now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    fs::path aside = fs::path(file).concat(".broken-" + std::to_string(now));
    // Two files set aside within the same second would share a name, and the rename would
    // overwrite the earlier one. At second 1000 the names run ".broken-1000", ".broken-1000-1",
    // ".broken-1000-2".
    for (int n = 1; Files::Exists(aside); ++n) {
        aside = fs::path(file).concat(".broken-" + std::to_string(now) + "-" + std::to_string(n));
    }
    std::error_code ec;
    fs::rename(file, aside, ec);
    for (const char* suffix : {"-wal", "-shm"}) {
        const fs::path companion = fs::path(file).concat(suffix);
        if (!Files::Exists(companion)) continue;
        // The suffix goes after the full new name, as in ".broken-1000-wal", because SQLite looks
        // for a WAL at the database name plus "-wal"; commits held there stay readable with the
        // file.
        fs::rename(companion, fs::path(aside).concat(suffix), ec);
    }
    return aside;
}

fs::path LastGoodFile(const fs::path& file) { return fs::path(file).concat(".last-good"); }

std::vector<fs::path> Copies(const fs::path& file) {
    std::vector<std::pair<fs::file_time_type, fs::path>> found;
    const fs::path lastGood = LastGoodFile(file);
    if (Files::Exists(lastGood)) found.emplace_back(LastWritten(lastGood), lastGood);
    const std::string prefix = file.filename().string() + ".broken-";
    std::error_code ec;
    const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        // A companion is not a store by itself, and its time is already counted through
        // LastWritten of the file it belongs to.
        const bool companion = name.size() > 4 && (name.ends_with("-wal") || name.ends_with("-shm"));
        if (companion || !it->is_regular_file(ec)) continue;
        found.emplace_back(LastWritten(it->path()), it->path());
    }
    // Stable, so on equal times the last-good copy, which was added first, stays ahead of a file
    // set aside.
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<fs::path> out;
    out.reserve(found.size());
    for (auto& [when, path] : found) out.push_back(std::move(path));
    return out;
}

std::string Shorten(std::string error) {
    std::replace(error.begin(), error.end(), '\n', ' ');
    if (error.size() > 160) error.resize(160);
    return error;
}

}  // namespace Engine::PrefsDatabase
