#pragma once
// The preference store: string, int and float values by key in one SQLite database (WAL) in the
// writable folder. Values set are visible to Get at once; Save() commits everything set since the
// last save in one durable transaction, so a killed process keeps every saved value. A database
// that cannot be opened or is damaged is set aside and a fresh one started. Main thread only.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class PlayerPrefs {
public:
    // Opens (or creates) the store at databaseFile; otherwise opened lazily at WritableFolder()/prefs.db.
    // Closes any open store first (unsaved changes are dropped). False only when even a fresh
    // database cannot be made; the store then works in memory for this run.
    static bool Open(const std::filesystem::path& databaseFile);
    static void Close();   // drops unsaved changes, like a killed process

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
    static void Save();   // one durable transaction for everything set since the last save
    // Waits until everything saved so far is on disk; false when it could not be written.
    static bool Flush();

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
    static std::vector<Entry> AllEntries();   // every key as stored (unsaved changes included), by key
};

}  // namespace Engine
