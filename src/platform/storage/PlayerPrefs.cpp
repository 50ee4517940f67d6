#include "platform/storage/PlayerPrefs.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/storage/Files.h"

namespace Engine {

namespace fs = std::filesystem;

namespace {

using Entry = PlayerPrefs::Entry;
using Kind = PlayerPrefs::Entry::Kind;

struct DbClose {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StmtFinalize {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Db = std::unique_ptr<sqlite3, DbClose>;
using Stmt = std::unique_ptr<sqlite3_stmt, StmtFinalize>;

// Everything is mirrored in memory: Get never touches the disk, and a store whose file goes bad
// mid-run can be written out again in full.
struct Store {
    bool open = false;
    fs::path file;
    Db db;                                                        // null when running in memory only
    std::map<std::string, Entry, std::less<>> values;             // what Get sees
    std::map<std::string, std::optional<Entry>, std::less<>> pending;   // nullopt = deleted
    bool pendingDeleteAll = false;
    int batchDepth = 0;                                           // open Batch scopes
};

Store& S() {
    static Store store;
    return store;
}

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID";

std::string DbError(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }

bool Exec(sqlite3* db, const char* sql, std::string& error) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    error = message ? message : DbError(db);
    sqlite3_free(message);
    return false;
}

Stmt Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
    return Stmt(s);
}

// Opens the file and proves it is a sound store: WAL on, integrity check passes, table present,
// every row readable.
Db OpenChecked(const fs::path& file, std::map<std::string, Entry, std::less<>>& rows, std::string& error) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Db db(raw);
    if (rc != SQLITE_OK) {
        error = DbError(raw);
        return nullptr;
    }
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, 2000);
    // FULL: the WAL is synced at every commit, so a saved value survives even a power cut.
    if (!Exec(raw, "PRAGMA journal_mode=WAL", error) || !Exec(raw, "PRAGMA synchronous=FULL", error)) return nullptr;
    {
        Stmt check = Prepare(raw, "PRAGMA quick_check");
        if (!check || sqlite3_step(check.get()) != SQLITE_ROW) {
            error = DbError(raw);
            return nullptr;
        }
        const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
        if (verdict == nullptr || std::string_view(verdict) != "ok") {
            error = verdict ? verdict : "integrity check failed";
            return nullptr;
        }
    }
    if (!Exec(raw, kSchema, error)) return nullptr;

    Stmt select = Prepare(raw, "SELECT key, kind, value FROM prefs");
    if (!select) {
        error = DbError(raw);
        return nullptr;
    }
    rows.clear();
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(select.get())) == SQLITE_ROW) {
        Entry e{};
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 0));
        e.key.assign(key ? key : "", static_cast<size_t>(sqlite3_column_bytes(select.get(), 0)));
        switch (sqlite3_column_int(select.get(), 1)) {
            case 1:
                e.kind = Kind::Int;
                e.intValue = static_cast<int>(sqlite3_column_int64(select.get(), 2));
                break;
            case 2:
                e.kind = Kind::Float;
                e.floatValue = static_cast<float>(sqlite3_column_double(select.get(), 2));
                break;
            default: {
                e.kind = Kind::Text;
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 2));
                e.text.assign(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(select.get(), 2)));
                break;
            }
        }
        std::string k = e.key;
        rows.insert_or_assign(std::move(k), std::move(e));
    }
    if (step != SQLITE_DONE) {
        error = DbError(raw);
        return nullptr;
    }
    return db;
}

// Moves the file and its WAL companions to "<file>.broken-<unix time>[-n]".
fs::path SetAside(const fs::path& file) {
    const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    fs::path aside = fs::path(file).concat(".broken-" + std::to_string(now));
    for (int n = 1; Files::Exists(aside); ++n) {
        aside = fs::path(file).concat(".broken-" + std::to_string(now) + "-" + std::to_string(n));
    }
    std::error_code ec;
    fs::rename(file, aside, ec);
    for (const char* suffix : {"-wal", "-shm"}) {
        const fs::path companion = fs::path(file).concat(suffix);
        if (!Files::Exists(companion)) continue;
        fs::rename(companion, fs::path(aside).concat(suffix), ec);
    }
    return aside;
}

bool WriteEntry(sqlite3* db, const Entry& e) {
    Stmt s = Prepare(db, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)");
    if (!s) return false;
    sqlite3_bind_text(s.get(), 1, e.key.data(), static_cast<int>(e.key.size()), SQLITE_TRANSIENT);
    switch (e.kind) {
        case Kind::Text:
            sqlite3_bind_int(s.get(), 2, 0);
            sqlite3_bind_text(s.get(), 3, e.text.data(), static_cast<int>(e.text.size()), SQLITE_TRANSIENT);
            break;
        case Kind::Int:
            sqlite3_bind_int(s.get(), 2, 1);
            sqlite3_bind_int64(s.get(), 3, e.intValue);
            break;
        case Kind::Float:
            sqlite3_bind_int(s.get(), 2, 2);
            sqlite3_bind_double(s.get(), 3, static_cast<double>(e.floatValue));
            break;
    }
    return sqlite3_step(s.get()) == SQLITE_DONE;
}

bool DeleteRow(sqlite3* db, std::string_view key) {
    Stmt s = Prepare(db, "DELETE FROM prefs WHERE key = ?1");
    if (!s) return false;
    sqlite3_bind_text(s.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    return sqlite3_step(s.get()) == SQLITE_DONE;
}

// Writes the pending changes (or, with everything = true, the whole store) in one transaction.
bool Commit(sqlite3* db, bool everything, std::string& error) {
    Store& s = S();
    if (!Exec(db, "BEGIN IMMEDIATE", error)) return false;
    bool ok = true;
    if (everything || s.pendingDeleteAll) ok = Exec(db, "DELETE FROM prefs", error);
    if (everything) {
        for (const auto& [key, e] : s.values) ok = ok && WriteEntry(db, e);
    } else {
        for (const auto& [key, e] : s.pending) ok = ok && (e ? WriteEntry(db, *e) : DeleteRow(db, key));
    }
    if (ok && Exec(db, "COMMIT", error)) return true;
    if (error.empty()) error = DbError(db);
    std::string ignored;
    Exec(db, "ROLLBACK", ignored);
    return false;
}

// Opens the file, setting a damaged one aside; falls back to memory when even a fresh file fails.
bool OpenOrRecover(const fs::path& file) {
    Store& s = S();
    s.file = file;
    s.open = true;
    s.pending.clear();
    s.pendingDeleteAll = false;
    if (!file.parent_path().empty()) Files::CreateFolder(file.parent_path());

    std::string error;
    s.db = OpenChecked(file, s.values, error);
    if (s.db) return true;

    // An integrity report runs over many lines: keep the log to one short line.
    std::replace(error.begin(), error.end(), '\n', ' ');
    if (error.size() > 160) error.resize(160);
    const fs::path aside = SetAside(file);
    Debug::LogError("PlayerPrefs: damaged store " + file.string() + " (" + error + "), set aside as " +
                    aside.filename().string() + "; starting a fresh one");
    s.values.clear();
    s.db = OpenChecked(file, s.values, error);
    if (s.db) return true;
    Debug::LogError("PlayerPrefs: cannot create " + file.string() + " (" + error + "); values are kept in memory only");
    return false;
}

void EnsureOpen() {
    if (!S().open) OpenOrRecover(Files::WritableFolder() / "prefs.db");
}

const Entry* Find(std::string_view key) {
    EnsureOpen();
    const auto& values = S().values;
    const auto it = values.find(key);
    return it == values.end() ? nullptr : &it->second;
}

void Set(Entry e) {
    EnsureOpen();
    Store& s = S();
    std::string key = e.key;
    s.pending.insert_or_assign(key, e);
    s.values.insert_or_assign(std::move(key), std::move(e));
}

}  // namespace

bool PlayerPrefs::Open(const fs::path& databaseFile) {
    Close();
    return OpenOrRecover(databaseFile);
}

void PlayerPrefs::Close() {
    Store& s = S();
    s.db.reset();
    s.values.clear();
    s.pending.clear();
    s.pendingDeleteAll = false;
    s.open = false;
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Set(Entry{std::string(key), Kind::Text, std::string(value), 0, 0.0f});
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    const Entry* e = Find(key);
    return e && e->kind == Kind::Text ? e->text : std::string(defaultValue);
}

void PlayerPrefs::SetInt(std::string_view key, int value) { Set(Entry{std::string(key), Kind::Int, {}, value, 0.0f}); }

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    const Entry* e = Find(key);
    return e && e->kind == Kind::Int ? e->intValue : defaultValue;
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    Set(Entry{std::string(key), Kind::Float, {}, 0, value});
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    const Entry* e = Find(key);
    return e && e->kind == Kind::Float ? e->floatValue : defaultValue;
}

bool PlayerPrefs::HasKey(std::string_view key) { return Find(key) != nullptr; }

void PlayerPrefs::DeleteKey(std::string_view key) {
    EnsureOpen();
    Store& s = S();
    const auto it = s.values.find(key);
    if (it != s.values.end()) s.values.erase(it);
    s.pending.insert_or_assign(std::string(key), std::nullopt);
}

void PlayerPrefs::DeleteAll() {
    EnsureOpen();
    Store& s = S();
    s.values.clear();
    s.pending.clear();
    s.pendingDeleteAll = true;
}

PlayerPrefs::Batch::Batch() { ++S().batchDepth; }

PlayerPrefs::Batch::~Batch() {
    if (--S().batchDepth == 0) Save();
}

bool PlayerPrefs::InBatch() { return S().batchDepth > 0; }

void PlayerPrefs::Save() {
    EnsureOpen();
    Store& s = S();
    if (s.batchDepth > 0) return;   // the outermost batch saves
    if (s.pending.empty() && !s.pendingDeleteAll) return;
    std::string error;
    if (s.db && Commit(s.db.get(), false, error)) {
        s.pending.clear();
        s.pendingDeleteAll = false;
        return;
    }
    // The file went bad under us: set it aside and write the whole store to a fresh one, so
    // nothing the player has is lost.
    if (s.db) Debug::LogError("PlayerPrefs: save failed (" + error + ")");
    s.db.reset();
    auto values = std::move(s.values);
    const bool fresh = OpenOrRecover(s.file);
    // OpenOrRecover reloaded whatever the file still held; our memory copy is the truth.
    s.values = std::move(values);
    if (fresh && !Commit(s.db.get(), true, error)) {
        Debug::LogError("PlayerPrefs: save failed (" + error + "); values are kept in memory only");
        s.db.reset();
    }
}

bool PlayerPrefs::Flush() {
    EnsureOpen();
    return S().db != nullptr;
}

std::vector<PlayerPrefs::Entry> PlayerPrefs::AllEntries() {
    EnsureOpen();
    std::vector<Entry> out;
    out.reserve(S().values.size());
    for (const auto& [key, e] : S().values) out.push_back(e);
    return out;
}

}  // namespace Engine
