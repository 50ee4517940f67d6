#pragma once
// The preference store: string, int and float values by key in one SQLite database (WAL) in the
// writable folder. Values set are visible to Get at once. Save() hands everything set since the
// last save to a writer thread and returns at once; the thread commits each save whole, in order,
// durably, so a killed process keeps every save it wrote and never half of one. Flush() waits for
// that; Close() (a clean exit) writes everything saved and refreshes the last-good copy, a copy of
// the store taken with SQLite's backup API after each sound start and at each clean close.
// A damaged store (unreadable, bad pages, wrong schema) is set aside and the newest sound copy (the
// last-good one or a file set aside before) put in its place; so is a store that went missing. Only
// when no copy is sound does an empty store start. A full disk, or any I/O error, is not damage:
// the file stays, values live on in memory and are written again once there is room. A read-only
// data folder is read and then kept in memory only. Main thread only.
#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class PlayerPrefs {
public:
    // Opens (or creates) the store at databaseFile; otherwise opened lazily at WritableFolder()/prefs.db.
    // Closes any open store first. False when the store cannot be written now (a read-only folder:
    // for this run; a full disk: until there is room); the store then works in memory.
    static bool Open(const std::filesystem::path& databaseFile);
    // Writes everything saved and refreshes the last-good copy; changes never saved are dropped.
    static void Close();
    // The data folder could not be written at open: values are read but kept in memory only.
    static bool IsReadOnly();
    // Saves do not reach the disk now: the folder is read-only, or the disk is full or failing (the
    // values are kept in memory and written once there is room). False while no store is open.
    static bool CannotSave();

    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetInt(std::string_view key, int value);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    // A Get of another kind than the value stored returns the default.
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static void Save();  // everything set since the last save, as one transaction, written behind
    // Waits (at most `wait`) until everything saved so far is on disk; false when it is not (at
    // once while the disk is full).
    static bool Flush(std::chrono::milliseconds wait = std::chrono::seconds(10));

    // Several keys as ONE change: while a Batch lives, Save() only notes that a save is wanted;
    // the outermost Batch saves everything set meanwhile in one transaction when it ends, so a
    // killed process keeps all of it or none. Batches nest.
    //     { PlayerPrefs::Batch batch; SetInt("a", 1); Save(); SetInt("b", 2); Save(); }   // one commit
    class Batch {
    public:
        Batch();
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
    };
    static bool InBatch();

    struct Entry {
        std::string key;
        enum class Kind { Text, Int, Float } kind;
        std::string text;
        int intValue;
        float floatValue;
    };
    static std::vector<Entry> AllEntries();  // every key as stored (unsaved changes included), by key
};

}  // namespace Engine
