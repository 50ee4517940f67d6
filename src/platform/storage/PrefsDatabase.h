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

enum class OpenMode {
    Write,  // read-write, created when missing, WAL, synced commits
    Read,   // read-only, never created or changed
};

// Opens file and proves it a sound store (integrity check, the prefs table and nothing else in its
// place) and reads every row into rows. A value stored with another width than its slot is read
// exactly or refused with a log line (the row stays in the file). Null with error on failure.
Db Open(const std::filesystem::path& file, OpenMode mode, Rows& rows, std::string& error);

// One transaction: BEGIN IMMEDIATE, every change, COMMIT. everything: rows replace the whole table.
// busy is set when another connection holds the file (nothing was written; try again later).
bool Commit(sqlite3* db, const Changes& changes, std::string& error, bool& busy);
bool CommitEverything(sqlite3* db, const Rows& rows, std::string& error);

// A consistent copy of db into `to` through the backup API: written beside it, synced, then
// renamed into place, so `to` is always a whole database or the previous one.
bool Copy(sqlite3* db, const std::filesystem::path& to, std::string& error);

// Moves file and its WAL companions to "<file>.broken-<unix time>[-n]"; returns the new name.
std::filesystem::path SetAside(const std::filesystem::path& file);

// The last-good copy beside the store: "<file>.last-good".
std::filesystem::path LastGoodFile(const std::filesystem::path& file);

// One line for the log out of SQLite's (possibly many-line) report.
std::string Shorten(std::string error);

}  // namespace Engine::PrefsDatabase
