#pragma once
// The preference store's SQLite file: opening it and proving it sound, reading its rows, writing
// changes in one transaction, and whole-file copies through SQLite's backup API (the last-good
// copy and its restore). No state of its own; used by PlayerPrefs and its writer thread.
#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/storage/PlayerPrefs.h"

namespace Engine::PrefsDatabase {

struct DbClose {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Db = std::unique_ptr<sqlite3, DbClose>;

using Rows = std::map<std::string, PlayerPrefs::Entry, std::less<>>;
// Saved changes by key, in key order; nullopt deletes the key.
struct Changes {
    bool deleteAll = false;  // applied before the keys
    std::map<std::string, std::optional<PlayerPrefs::Entry>, std::less<>> keys;
    bool Empty() const { return !deleteAll && keys.empty(); }
};

// Why a step failed. Only damage sets a file aside; the others leave it as it is, to be tried again.
enum class Failure {
    None,
    Busy,     // another connection holds the file
    NoRoom,   // the disk is full or cannot be written now (an I/O error): the file itself is sound
    Damaged,  // unreadable, bad pages, wrong schema
};
Failure Classify(int sqliteCode);

enum class OpenMode {
    Write,  // read-write, created when missing, WAL, synced commits
    Read,   // read-only, never created or changed
};

// Opens file and proves it a sound store (integrity check, the prefs table and nothing else in its
// place) and reads every row into rows. A value stored with another width than its slot is read
// exactly or refused with a log line (the row stays in the file). Null with error and failure on
// failure; a file this call created is removed again then, so a full disk never keeps an empty one.
Db Open(const std::filesystem::path& file, OpenMode mode, Rows& rows, std::string& error, Failure* failure = nullptr);

// One transaction: BEGIN IMMEDIATE, every change, COMMIT; on failure nothing was written and failure
// says why. CommitEverything: rows replace the whole table.
bool Commit(sqlite3* db, const Changes& changes, std::string& error, Failure& failure);
bool CommitEverything(sqlite3* db, const Rows& rows, std::string& error, Failure& failure);

// A consistent copy of db into `to` through the backup API: written beside it, synced, then
// renamed into place, so `to` is always a whole database or the previous one.
// failure: NoRoom when `to` could not be written (a full disk), Damaged when db could not be read.
bool Copy(sqlite3* db, const std::filesystem::path& to, std::string& error, Failure* failure = nullptr);

// A new store file holding rows, made beside file and renamed into place, so file is never an
// empty or half-written store (a full disk, a kill). file must not exist.
bool WriteNew(const std::filesystem::path& file, const Rows& rows, std::string& error, Failure& failure);

// Moves file and its WAL companions to "<file>.broken-<unix time>[-n]"; returns the new name.
std::filesystem::path SetAside(const std::filesystem::path& file);

// The last-good copy beside the store: "<file>.last-good".
std::filesystem::path LastGoodFile(const std::filesystem::path& file);

// The copies a store can come back from: the last-good copy and every file set aside, the newest
// first (by the time they were last written).
std::vector<std::filesystem::path> Copies(const std::filesystem::path& file);

// One line for the log out of SQLite's (possibly many-line) report.
std::string Shorten(std::string error);

}  // namespace Engine::PrefsDatabase
