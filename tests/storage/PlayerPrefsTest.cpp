#include "platform/storage/PlayerPrefs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <optional>
#include <random>
#include <thread>

#include "platform/core/Log.h"
#include "platform/storage/Files.h"
#include "storage/ChildProcess.h"
#include "storage/FullDisk.h"
#include "storage/TempFolder.h"

using Engine::PlayerPrefs;
namespace fs = std::filesystem;

namespace {

class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(PlayerPrefs::Open(Db())); }
    void TearDown() override { PlayerPrefs::Close(); }
    fs::path Db() const { return dir / "prefs.db"; }
    void Reopen() { ASSERT_TRUE(PlayerPrefs::Open(Db())); }

    int BrokenCopies() const {
        int n = 0;
        for (const auto& e : fs::directory_iterator(dir.Path())) {
            const std::string name = e.path().filename().string();
            if (name.rfind("prefs.db.broken-", 0) == 0 && name.find("-wal") == std::string::npos &&
                name.find("-shm") == std::string::npos) {
                ++n;
            }
        }
        return n;
    }

    // What a second reader of the file sees: only committed rows (nullopt: no such row).
    std::optional<long long> Committed(const std::string& key) const {
        sqlite3* db = nullptr;
        std::optional<long long> value;
        if (sqlite3_open_v2(Db().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* s = nullptr;
            sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &s, nullptr);
            sqlite3_bind_text(s, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(s) == SQLITE_ROW) value = sqlite3_column_int64(s, 0);
            sqlite3_finalize(s);
        }
        sqlite3_close_v2(db);
        return value;
    }

    TempFolder dir;
};

}  // namespace

// A batch is one change: saves inside it commit nothing, its end commits everything at once.
TEST_F(PlayerPrefsTest, BatchCommitsEverythingSetInsideAtItsEnd) {
    PlayerPrefs::SetInt("before", 1);
    PlayerPrefs::Save();
    {
        PlayerPrefs::Batch outer;
        PlayerPrefs::SetInt("User_Gems", 5);
        PlayerPrefs::Save();
        {
            PlayerPrefs::Batch inner;
            PlayerPrefs::SetInt("User_Golds", 900);
            PlayerPrefs::Save();
        }
        EXPECT_TRUE(PlayerPrefs::InBatch());
        EXPECT_EQ(PlayerPrefs::GetInt("User_Golds"), 900) << "visible at once";
        PlayerPrefs::Flush();
        EXPECT_FALSE(Committed("User_Gems").has_value()) << "the inner batch's end does not commit";
        EXPECT_FALSE(Committed("User_Golds").has_value());
    }
    EXPECT_FALSE(PlayerPrefs::InBatch());
    PlayerPrefs::Flush();
    EXPECT_EQ(Committed("before"), 1);
    EXPECT_EQ(Committed("User_Gems"), 5);
    EXPECT_EQ(Committed("User_Golds"), 900);
}

TEST_F(PlayerPrefsTest, ValuesAreVisibleAtOnceAndKeptOnlyAfterSave) {
    PlayerPrefs::SetInt("User_Golds", 250);
    PlayerPrefs::SetFloat("volume", 0.75f);
    PlayerPrefs::SetString("user_name", "Lan");
    EXPECT_EQ(PlayerPrefs::GetInt("User_Golds"), 250);
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.75f);
    EXPECT_EQ(PlayerPrefs::GetString("user_name"), "Lan");

    Reopen();  // closing without a save is what a killed process does
    EXPECT_FALSE(PlayerPrefs::HasKey("User_Golds"));

    PlayerPrefs::SetInt("User_Golds", 250);
    PlayerPrefs::SetFloat("volume", 0.1f);
    PlayerPrefs::SetString("user_name", "Lan");
    PlayerPrefs::Save();
    PlayerPrefs::SetInt("User_Golds", 999);  // after the save: lost with the process
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("User_Golds"), 250);
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.1f);
    EXPECT_EQ(PlayerPrefs::GetString("user_name"), "Lan");
}

TEST_F(PlayerPrefsTest, KindsDefaultsAndDeletes) {
    EXPECT_EQ(PlayerPrefs::GetInt("absent", 7), 7);
    EXPECT_EQ(PlayerPrefs::GetFloat("absent", 1.5f), 1.5f);
    EXPECT_EQ(PlayerPrefs::GetString("absent", "def"), "def");

    PlayerPrefs::SetString("k", "text");
    EXPECT_EQ(PlayerPrefs::GetInt("k", -1), -1);  // another kind reads as the default
    PlayerPrefs::SetInt("k", 3);                  // and a set replaces the kind
    EXPECT_EQ(PlayerPrefs::GetInt("k"), 3);
    EXPECT_EQ(PlayerPrefs::GetString("k", "def"), "def");

    PlayerPrefs::SetInt("gone", 1);
    PlayerPrefs::SetInt("kept", 2);
    PlayerPrefs::Save();
    PlayerPrefs::DeleteKey("gone");
    EXPECT_FALSE(PlayerPrefs::HasKey("gone"));
    PlayerPrefs::Save();
    Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("gone"));
    EXPECT_TRUE(PlayerPrefs::HasKey("kept"));

    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt("after", 1);
    PlayerPrefs::Save();
    Reopen();
    const auto entries = PlayerPrefs::AllEntries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].key, "after");
    EXPECT_EQ(entries[0].kind, PlayerPrefs::Entry::Kind::Int);
}

TEST_F(PlayerPrefsTest, KeysAndValuesAreDataNotSql) {
    const std::string key = "user_song_best_score_'); DROP TABLE prefs; --";
    const std::string value = std::string("Sóng\0gió \"'", 13);
    PlayerPrefs::SetString(key, value);
    PlayerPrefs::SetInt("", -2147483647 - 1);
    PlayerPrefs::SetFloat("tiny", 1.17549435e-38f);
    PlayerPrefs::Save();
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetString(key), value);
    EXPECT_EQ(PlayerPrefs::GetInt(""), -2147483647 - 1);
    EXPECT_EQ(PlayerPrefs::GetFloat("tiny"), 1.17549435e-38f);
    EXPECT_EQ(PlayerPrefs::AllEntries().size(), 3u);
}

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Random(size_t n, uint32_t seed) {
    std::mt19937 rng(seed);
    Bytes bytes(n);
    for (auto& b : bytes) b = static_cast<uint8_t>(rng());
    return bytes;
}

// A sound SQLite file that is not a store of ours.
Bytes ForeignDatabase(const fs::path& scratch, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open(scratch.c_str(), &db);
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    sqlite3_close(db);
    Bytes bytes = Engine::Files::ReadBytes(scratch).value_or(Bytes{});
    fs::remove(scratch);
    return bytes;
}

struct DamageCase {
    const char* name;
    // The damaged file made from the sound one (and a scratch path for building foreign files).
    Bytes (*damage)(const Bytes& whole, const fs::path& scratch);
};

const DamageCase kDamages[] = {
    {"random_bytes", [](const Bytes&, const fs::path&) { return Random(5000, 1); }},
    {"truncated", [](const Bytes& whole, const fs::path&) { return Bytes(whole.begin(), whole.begin() + 1500); }},
    {"empty_file", [](const Bytes&, const fs::path&) { return Bytes{}; }},
    {"one_bad_page",
     [](const Bytes& whole, const fs::path&) {
         Bytes bytes = whole;  // page 2 holds the table's root
         const Bytes noise = Random(4096, 2);
         std::copy(noise.begin(), noise.end(), bytes.begin() + 4096);
         return bytes;
     }},
    {"scribbled_pages",
     [](const Bytes& whole, const fs::path&) {
         Bytes bytes = whole;  // a valid header, every page after it overwritten
         const Bytes noise = Random(whole.size() - 4096, 3);
         std::copy(noise.begin(), noise.end(), bytes.begin() + 4096);
         return bytes;
     }},
    {"wrong_columns",
     [](const Bytes&, const fs::path& scratch) {
         return ForeignDatabase(scratch,
                                "CREATE TABLE prefs (name TEXT, data BLOB); INSERT INTO prefs VALUES ('a', x'00')");
     }},
    {"no_prefs_table",
     [](const Bytes&, const fs::path& scratch) { return ForeignDatabase(scratch, "CREATE TABLE songs (id INTEGER)"); }},
};

void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

class DamagedStoreTest : public PlayerPrefsTest, public ::testing::WithParamInterface<DamageCase> {
protected:
    // A store of 200 counters and a long text, closed cleanly (which keeps its last good copy).
    Bytes MakeSoundStore() {
        PlayerPrefs::SetString("filler", std::string(20000, 'x'));
        for (int i = 0; i < 200; ++i) PlayerPrefs::SetInt("key" + std::to_string(i), i);
        PlayerPrefs::Save();
        PlayerPrefs::Close();
        return Engine::Files::ReadBytes(Db()).value_or(Bytes{});
    }
    void Damage(const fs::path& file, const Bytes& whole) {
        for (const char* suffix : {"-wal", "-shm"}) fs::remove(fs::path(file).concat(suffix));
        ASSERT_TRUE(Engine::Files::WriteBytes(file, GetParam().damage(whole, dir / "scratch.db")));
    }
};

}  // namespace

// The player's coins and best scores come back from the last good copy, with a line that says so.
TEST_P(DamagedStoreTest, RestoresTheLastGoodCopy) {
    const Bytes whole = MakeSoundStore();
    ASSERT_GT(whole.size(), 8192u);
    ASSERT_TRUE(fs::exists(dir / "prefs.db.last-good"));
    Damage(Db(), whole);

    Engine::LogCapture log;
    EXPECT_TRUE(PlayerPrefs::Open(Db()));
    EXPECT_TRUE(log.ContainsSubstring("PlayerPrefs: damaged store ")) << "the damage is named";
    EXPECT_TRUE(log.ContainsSubstring("; restored the last good copy (201 values)"));
    EXPECT_EQ(log.CountLevel(Engine::LogLevel::Error), 1);
    EXPECT_EQ(BrokenCopies(), 1) << "the damaged file is kept aside";
    for (int i = 0; i < 200; ++i) ASSERT_EQ(PlayerPrefs::GetInt("key" + std::to_string(i), -1), i);
    EXPECT_EQ(PlayerPrefs::GetString("filler").size(), 20000u);

    PlayerPrefs::SetInt("after", 1);  // and the restored store goes on saving
    PlayerPrefs::Save();
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("after"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("key7"), 7);
}

// Both damaged: an empty profile, the damaged store set aside, one error line.
TEST_P(DamagedStoreTest, StartsEmptyOnlyWhenTheLastGoodCopyIsDamagedToo) {
    const Bytes whole = MakeSoundStore();
    Damage(Db(), whole);
    Damage(dir / "prefs.db.last-good", whole);

    Engine::LogCapture log;
    EXPECT_TRUE(PlayerPrefs::Open(Db()));
    EXPECT_TRUE(log.ContainsSubstring("; the last good copy cannot be used either ("));
    EXPECT_TRUE(log.ContainsSubstring("); starting an empty profile"));
    EXPECT_EQ(log.CountLevel(Engine::LogLevel::Error), 1);
    EXPECT_EQ(BrokenCopies(), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("key5", -1), -1);
    PlayerPrefs::SetInt("fresh", 1);
    PlayerPrefs::Save();
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 1);
    EXPECT_EQ(log.CountLevel(Engine::LogLevel::Error), 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DamagedStoreTest, ::testing::ValuesIn(kDamages),
                         [](const ::testing::TestParamInfo<DamageCase>& kind) { return std::string(kind.param.name); });

TEST_F(PlayerPrefsTest, FolderInThePlaceOfTheFileIsSetAside) {
    PlayerPrefs::Close();
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(fs::path(Db()).concat(suffix));
    fs::create_directories(Db());
    Engine::LogCapture log;
    EXPECT_TRUE(PlayerPrefs::Open(Db()));
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::Save();
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
    EXPECT_EQ(BrokenCopies(), 1);
}

// A writer killed at any moment keeps every save a flush reported written, each save lands whole,
// and saves written behind land in order (no later one without every earlier one).
TEST_F(PlayerPrefsTest, SavedValuesSurviveSigkill) {
    PlayerPrefs::Close();
    std::mt19937 rng(2024);
    int confirmed = 0;  // highest counter a child reported saved
    for (int round = 0; round < 25; ++round) {
        ChildProcess child = ChildProcess::Fork([&](int writer) {
            PlayerPrefs::Open(Db());
            for (int c = PlayerPrefs::GetInt("counter") + 1;; ++c) {
                PlayerPrefs::SetString("value_" + std::to_string(c), "v" + std::to_string(c));
                PlayerPrefs::SetFloat("half", static_cast<float>(c) * 0.5f);
                PlayerPrefs::SetInt("counter", c);
                PlayerPrefs::Save();
                if (c % 4 != 0) continue;  // three saves in four only written behind
                if (!PlayerPrefs::Flush()) ::_exit(1);
                if (::write(writer, &c, sizeof c) != sizeof c) ::_exit(1);
            }
        });
        ASSERT_GE(child.reader, 0);
        int c = 0;
        ASSERT_EQ(::read(child.reader, &c, sizeof c), static_cast<ssize_t>(sizeof c));  // the child is saving
        confirmed = std::max(confirmed, c);
        ::usleep(static_cast<useconds_t>(rng() % 20000));
        child.Wait(true);
        while (::read(child.reader, &c, sizeof c) == static_cast<ssize_t>(sizeof c)) confirmed = std::max(confirmed, c);
        confirmed = std::max(confirmed, c);

        Engine::LogCapture log;
        ASSERT_TRUE(PlayerPrefs::Open(Db()));
        const int counter = PlayerPrefs::GetInt("counter");
        ASSERT_GE(counter, confirmed) << "round " << round;
        EXPECT_EQ(PlayerPrefs::GetFloat("half"), static_cast<float>(counter) * 0.5f);
        for (int i = 1; i <= counter; ++i) {
            ASSERT_EQ(PlayerPrefs::GetString("value_" + std::to_string(i)), "v" + std::to_string(i)) << i;
        }
        EXPECT_FALSE(PlayerPrefs::HasKey("value_" + std::to_string(counter + 1)));  // no half save
        EXPECT_EQ(log.CountLevel(Engine::LogLevel::Error), 0);
        PlayerPrefs::Close();
    }
    EXPECT_GT(confirmed, 25);
}

TEST(PlayerPrefsLazy, OpensInTheWritableFolder) {
    TempFolder dir;
    Engine::Files::SetWritableFolder(dir.Path());
    PlayerPrefs::Close();
    PlayerPrefs::SetInt("IS_1st_PLAYGAME", 1);
    PlayerPrefs::Save();
    EXPECT_TRUE(fs::exists(dir / "prefs.db"));
    PlayerPrefs::Close();
    EXPECT_EQ(PlayerPrefs::GetInt("IS_1st_PLAYGAME"), 1);
    PlayerPrefs::Close();
}

namespace {

// Rows as another width or another program left them, straight into the file.
struct WidthCase {
    const char* key;
    int kind;           // 0 text, 1 int, 2 float
    const char* value;  // an SQL literal
    bool refused;
    double expected;  // the int or float read when not refused
};

void PrintTo(const WidthCase& c, std::ostream* os) { *os << c.key << " = " << c.value; }

const WidthCase kWidths[] = {
    {"int_max", 1, "2147483647", false, 2147483647.0},
    {"int_min", 1, "-2147483648", false, -2147483648.0},
    {"int_64bit", 1, "5000000000", true, 0},
    {"int_64bit_negative", 1, "-2147483649", true, 0},
    {"int_as_whole_real", 1, "42.0", false, 42},
    {"int_as_fraction", 1, "42.5", true, 0},
    {"int_as_text", 1, "'42'", true, 0},
    {"int_null", 1, "NULL", true, 0},
    {"float_exact", 2, "0.5", false, 0.5},
    {"float_from_double", 2, "0.1", true, 0},
    {"float_too_wide", 2, "1e300", true, 0},
    {"float_as_integer", 2, "1024", false, 1024},
    {"float_as_wide_integer", 2, "16777217", true, 0},
    {"unknown_kind", 9, "'x'", true, 0},
};

}  // namespace

// A value of another width reads exactly or not at all, with a line that names it; the row stays
// in the file for whoever wrote it, and a new value replaces it.
TEST_F(PlayerPrefsTest, ValuesOfAnotherWidthReadExactlyOrAreRefused) {
    PlayerPrefs::SetInt("kept", 7);
    PlayerPrefs::Save();
    PlayerPrefs::Close();
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(Db().c_str(), &db), SQLITE_OK);
        for (const WidthCase& c : kWidths) {
            const std::string sql = "INSERT INTO prefs (key, kind, value) VALUES ('" + std::string(c.key) + "', " +
                                    std::to_string(c.kind) + ", " + c.value + ")";
            ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
        }
        sqlite3_close(db);
    }
    Engine::LogCapture log;
    ASSERT_TRUE(PlayerPrefs::Open(Db()));
    int refusals = 0;
    for (const WidthCase& c : kWidths) {
        SCOPED_TRACE(::testing::PrintToString(c));
        EXPECT_EQ(PlayerPrefs::HasKey(c.key), !c.refused);
        const std::string line = "PlayerPrefs: " + std::string(c.key) + " holds ";
        EXPECT_EQ(log.ContainsSubstring(line), c.refused);
        refusals += c.refused ? 1 : 0;
        if (c.refused) continue;
        if (c.kind == 1) {
            EXPECT_EQ(PlayerPrefs::GetInt(c.key, -1), static_cast<int>(c.expected));
        } else {
            EXPECT_EQ(PlayerPrefs::GetFloat(c.key, -1), static_cast<float>(c.expected));
        }
    }
    EXPECT_EQ(log.CountLevel(Engine::LogLevel::Error), refusals);
    EXPECT_TRUE(
        log.ContainsSubstring("PlayerPrefs: int_64bit holds 5000000000, which its int slot cannot hold exactly"));
    EXPECT_EQ(PlayerPrefs::GetInt("kept"), 7);

    PlayerPrefs::SetInt("int_64bit_negative", 3);  // replaced by a value of the slot's width
    PlayerPrefs::Save();
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("int_64bit_negative"), 3);
    EXPECT_FALSE(PlayerPrefs::HasKey("int_64bit"));
    EXPECT_EQ(Committed("int_64bit"), 5000000000LL) << "left as it was";
}

// A folder the game cannot write: the store is read, changes live in memory, the file is untouched,
// and one line says so. Run as another user when the test runs as root, whom permissions do not stop.
TEST_F(PlayerPrefsTest, ReadOnlyFolderIsReadAndKeptInMemory) {
    PlayerPrefs::SetInt("User_Golds", 250);
    PlayerPrefs::Save();
    PlayerPrefs::Close();
    const auto before = Engine::Files::ReadBytes(Db()).value_or(std::vector<uint8_t>{});
    const auto listing = [&] {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir.Path())) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    };
    const auto namesBefore = listing();
    const bool root = ::geteuid() == 0;
    fs::permissions(dir.Path(), root ? fs::perms(0755) : fs::perms(0555));
    fs::permissions(Db(), fs::perms(0644));

    ChildProcess child = ChildProcess::Fork([&](int writer) {
        if (root && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
        std::string failed;
        {
            Engine::LogCapture log;
            const bool opened = PlayerPrefs::Open(Db());
            auto check = [&](bool ok, const char* what) {
                if (!ok) failed += std::string(what) + "; ";
            };
            check(!opened, "Open reports that nothing can be written");
            check(PlayerPrefs::IsReadOnly(), "IsReadOnly");
            check(PlayerPrefs::GetInt("User_Golds") == 250, "the stored coins are read");
            PlayerPrefs::SetInt("User_Golds", 300);
            PlayerPrefs::Save();
            check(PlayerPrefs::GetInt("User_Golds") == 300, "a change is kept in memory");
            check(!PlayerPrefs::Flush(), "Flush reports nothing written");
            PlayerPrefs::Close();
            check(log.CountLevel(Engine::LogLevel::Error) == 1, "one error line");
            check(log.ContainsSubstring(" is read-only; progress is kept in memory only and will not be saved"),
                  "the line says what is wrong");
        }
        if (::write(writer, failed.data(), failed.size()) != static_cast<ssize_t>(failed.size())) ::_exit(1);
    });
    ASSERT_GE(child.reader, 0);
    std::string failed;
    char buffer[256];
    for (ssize_t n; (n = ::read(child.reader, buffer, sizeof buffer)) > 0;)
        failed.append(buffer, static_cast<size_t>(n));
    const int code = child.Wait();
    fs::permissions(dir.Path(), fs::perms(0700));
    EXPECT_EQ(code, 0);
    EXPECT_EQ(failed, "");
    EXPECT_EQ(Engine::Files::ReadBytes(Db()).value_or(std::vector<uint8_t>{}), before) << "the file is untouched";
    EXPECT_EQ(listing(), namesBefore) << "nothing was made in the folder";
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("User_Golds"), 250);
}

// Another process holding the file does not hold up a save: it is visible at once, retried behind,
// and lands (after the saves before it) once the file is free.
TEST_F(PlayerPrefsTest, ASaveWhileAnotherProcessHoldsTheFileLandsLater) {
    PlayerPrefs::SetInt("counter", 1);
    PlayerPrefs::Save();
    ASSERT_TRUE(PlayerPrefs::Flush());
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(Db().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    Engine::LogCapture log;
    for (int c = 2; c <= 5; ++c) {
        PlayerPrefs::SetInt("counter", c);
        PlayerPrefs::SetInt("step_" + std::to_string(c), c);
        PlayerPrefs::Save();
    }
    EXPECT_EQ(PlayerPrefs::GetInt("counter"), 5);
    EXPECT_FALSE(PlayerPrefs::Flush(std::chrono::milliseconds(300))) << "held the whole wait";
    EXPECT_EQ(Committed("counter"), 1);
    EXPECT_TRUE(log.ContainsSubstring("PlayerPrefs: the store is held by another process; saving again shortly"));

    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    EXPECT_TRUE(PlayerPrefs::Flush());
    EXPECT_EQ(Committed("counter"), 5);
    for (int c = 2; c <= 5; ++c) EXPECT_EQ(Committed("step_" + std::to_string(c)), c);
    EXPECT_EQ(log.CountLevel(Engine::LogLevel::Error), 0);
}

namespace {

// Polls until done() holds (the writer retries a full disk every few seconds).
template <class Done>
bool WaitFor(Done&& done, std::chrono::seconds patience = std::chrono::seconds(60)) {
    const auto until = std::chrono::steady_clock::now() + patience;
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// As a second reader sees it; on a full disk, where no WAL index can be made, as last checkpointed.
std::optional<long long> CommittedIn(const fs::path& file, const std::string& key) {
    sqlite3* db = nullptr;
    std::optional<long long> value;
    const bool index = fs::exists(fs::path(file).concat("-shm"));
    const std::string name = index ? file.string() : "file:" + file.string() + "?immutable=1";
    if (sqlite3_open_v2(name.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &s, nullptr);
        sqlite3_bind_text(s, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(s) == SQLITE_ROW) value = sqlite3_column_int64(s, 0);
        sqlite3_finalize(s);
    }
    sqlite3_close_v2(db);
    return value;
}

}  // namespace

// A disk that fills during a session is not damage: the file and the last-good copy stay as they
// are, values live on in memory, a flush says at once that they are not on disk, and everything
// lands once there is room. Closed while still full, only the unsaved values are lost.
TEST_F(PlayerPrefsTest, AFullDiskKeepsTheFileAndSavesOnceThereIsRoom) {
    PlayerPrefs::Close();
    FullDiskVfs::Scope fullDisk;
    Reopen();
    PlayerPrefs::SetInt("User_Golds", 777);
    PlayerPrefs::Save();
    PlayerPrefs::Close();
    Reopen();  // the last-good copy holds 777
    ASSERT_FALSE(PlayerPrefs::CannotSave());

    Engine::LogCapture log;
    FullDiskVfs::full = true;
    PlayerPrefs::SetInt("User_Golds", 2277);
    PlayerPrefs::SetInt("User_Gems", 5);
    PlayerPrefs::Save();
    EXPECT_FALSE(PlayerPrefs::Flush(std::chrono::minutes(5))) << "returns once the disk is known full";
    EXPECT_TRUE(PlayerPrefs::CannotSave());
    PlayerPrefs::SetInt("User_Golds", 2300);
    PlayerPrefs::Save();
    EXPECT_EQ(PlayerPrefs::GetInt("User_Golds"), 2300) << "kept in memory";
    EXPECT_EQ(Committed("User_Golds"), 777) << "the file keeps what it had";
    EXPECT_EQ(BrokenCopies(), 0) << "a full disk is not damage";
    EXPECT_EQ(log.CountLevel(Engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.ContainsSubstring("the disk is full or cannot be written: values are kept in memory and saved"));

    FullDiskVfs::full = false;
    ASSERT_TRUE(WaitFor([] { return !PlayerPrefs::CannotSave(); })) << "retried once there is room";
    EXPECT_TRUE(PlayerPrefs::Flush());
    EXPECT_EQ(Committed("User_Golds"), 2300);
    EXPECT_EQ(Committed("User_Gems"), 5);
    EXPECT_TRUE(log.ContainsSubstring("PlayerPrefs: saving again; every value is on disk"));

    // Full again, and closed so: what was saved stays, the last-good copy is not replaced.
    FullDiskVfs::full = true;
    PlayerPrefs::SetInt("User_Golds", 9999);
    PlayerPrefs::Save();
    PlayerPrefs::Close();
    EXPECT_TRUE(log.ContainsSubstring("PlayerPrefs: the disk is still full; the last saves are lost"));
    FullDiskVfs::full = false;
    EXPECT_GT(fs::file_size(Db()), 0u);
    EXPECT_EQ(CommittedIn(dir / "prefs.db.last-good", "User_Golds"), 777);
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("User_Golds"), 2300);
    EXPECT_EQ(BrokenCopies(), 0);
}

// A disk already full at the start: no empty store is left behind, the player's values are read,
// and the store says it cannot save; once there is room the first save makes the file whole.
TEST_F(PlayerPrefsTest, AFullDiskAtTheStartLeavesNoEmptyStore) {
    PlayerPrefs::Close();
    for (const char* suffix : {"", "-wal", "-shm", ".last-good"}) fs::remove(fs::path(Db()).concat(suffix));
    FullDiskVfs::Scope fullDisk;
    FullDiskVfs::full = true;
    Engine::LogCapture log;
    EXPECT_FALSE(PlayerPrefs::Open(Db()));
    EXPECT_TRUE(PlayerPrefs::CannotSave());
    EXPECT_FALSE(PlayerPrefs::IsReadOnly());
    for (const char* suffix : {"", "-wal", "-shm", ".last-good"})
        EXPECT_FALSE(fs::exists(fs::path(Db()).concat(suffix))) << "no empty " << suffix;
    EXPECT_TRUE(log.ContainsSubstring("; progress is kept in memory and saved once there is room"));
    PlayerPrefs::SetInt("User_Golds", 40);
    PlayerPrefs::Save();
    EXPECT_FALSE(PlayerPrefs::Flush());

    FullDiskVfs::full = false;
    ASSERT_TRUE(WaitFor([] { return !PlayerPrefs::CannotSave(); }));
    EXPECT_EQ(Committed("User_Golds"), 40);
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("User_Golds"), 40);
}

// The same on a real disk that is full: a small tmpfs, filled before the start and during a session.
TEST_F(PlayerPrefsTest, ASmallRealDiskThatFills) {
    PlayerPrefs::Close();
    SmallDisk disk(dir / "small");
    if (!disk.Skip().empty()) GTEST_SKIP() << disk.Skip();
    const fs::path file = disk.Path() / "prefs.db";

    ASSERT_TRUE(PlayerPrefs::Open(file));
    for (int i = 0; i < 50; ++i) PlayerPrefs::SetInt("key" + std::to_string(i), i);
    PlayerPrefs::SetInt("User_Golds", 777);
    PlayerPrefs::Save();
    PlayerPrefs::Close();

    // Full before the start: the values are read, the file stays whole.
    disk.Fill();
    Engine::LogCapture log;
    PlayerPrefs::Open(file);
    EXPECT_EQ(PlayerPrefs::GetInt("User_Golds"), 777);
    EXPECT_EQ(PlayerPrefs::GetInt("key49"), 49);
    for (int i = 0; i < 200; ++i) PlayerPrefs::SetString("more" + std::to_string(i), std::string(500, 'm'));
    PlayerPrefs::SetInt("User_Golds", 2277);
    PlayerPrefs::Save();
    EXPECT_FALSE(PlayerPrefs::Flush());
    EXPECT_TRUE(PlayerPrefs::CannotSave());
    EXPECT_GT(fs::file_size(file), 0u);
    EXPECT_EQ(CommittedIn(file, "User_Golds"), 777);
    EXPECT_EQ(CommittedIn(fs::path(file).concat(".last-good"), "User_Golds"), 777);
    for (const auto& e : fs::directory_iterator(disk.Path()))
        EXPECT_EQ(e.path().filename().string().find(".broken-"), std::string::npos) << e.path();

    disk.Empty();
    ASSERT_TRUE(WaitFor([] { return !PlayerPrefs::CannotSave(); }));
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(file));
    EXPECT_EQ(PlayerPrefs::GetInt("User_Golds"), 2277);
    EXPECT_EQ(PlayerPrefs::GetString("more199").size(), 500u);
    PlayerPrefs::Close();

    // A first start on a full disk leaves no file at all.
    for (const auto& e : fs::directory_iterator(disk.Path())) fs::remove(e.path());
    disk.Fill();
    EXPECT_FALSE(PlayerPrefs::Open(file));
    EXPECT_TRUE(PlayerPrefs::CannotSave());
    EXPECT_FALSE(fs::exists(file) && fs::file_size(file) == 0) << "no 0-byte store";
    PlayerPrefs::Close();
    disk.Empty();
}

// A store that went missing comes back from its last-good copy, with a line that says so, and
// the copy is not replaced by an empty profile.
TEST_F(PlayerPrefsTest, AMissingStoreComesBackFromTheLastGoodCopy) {
    PlayerPrefs::SetInt("User_Golds", 777);
    PlayerPrefs::SetString("User_Name", "Ada");
    PlayerPrefs::Save();
    PlayerPrefs::Close();
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(fs::path(Db()).concat(suffix));

    Engine::LogCapture log;
    EXPECT_TRUE(PlayerPrefs::Open(Db()));
    EXPECT_EQ(PlayerPrefs::GetInt("User_Golds"), 777);
    EXPECT_EQ(PlayerPrefs::GetString("User_Name"), "Ada");
    EXPECT_TRUE(log.ContainsSubstring(" is missing; restored the last good copy (2 values)"));
    EXPECT_EQ(CommittedIn(dir / "prefs.db.last-good", "User_Golds"), 777);
}

// Restoring takes the newest sound copy: a store set aside that is newer than the last-good copy
// (as a full disk once left it, beside an empty store) wins over it.
TEST_F(PlayerPrefsTest, RestoreTakesTheNewestSoundCopy) {
    PlayerPrefs::SetInt("User_Golds", 777);
    PlayerPrefs::Save();
    PlayerPrefs::Close();
    const auto oldCopy = Engine::Files::ReadBytes(dir / "prefs.db.last-good").value_or(std::vector<uint8_t>{});
    Reopen();
    PlayerPrefs::SetInt("User_Golds", 2277);
    PlayerPrefs::Save();
    PlayerPrefs::Close();
    fs::rename(Db(), dir / "prefs.db.broken-1700000000");
    ASSERT_TRUE(Engine::Files::WriteBytes(dir / "prefs.db.last-good", oldCopy));
    fs::last_write_time(dir / "prefs.db.last-good", fs::file_time_type::clock::now() - std::chrono::hours(1));
    std::ofstream(Db()).close();  // a 0-byte store

    Engine::LogCapture log;
    EXPECT_TRUE(PlayerPrefs::Open(Db()));
    EXPECT_EQ(PlayerPrefs::GetInt("User_Golds"), 2277);
    EXPECT_TRUE(log.ContainsSubstring("; restored the copy prefs.db.broken-1700000000 (1 values)"));
}
