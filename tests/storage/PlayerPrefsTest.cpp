#include "platform/storage/PlayerPrefs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <optional>
#include <random>

#include "platform/core/Log.h"
#include "platform/storage/Files.h"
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

    Reopen();   // closing without a save is what a killed process does
    EXPECT_FALSE(PlayerPrefs::HasKey("User_Golds"));

    PlayerPrefs::SetInt("User_Golds", 250);
    PlayerPrefs::SetFloat("volume", 0.1f);
    PlayerPrefs::SetString("user_name", "Lan");
    PlayerPrefs::Save();
    PlayerPrefs::SetInt("User_Golds", 999);   // after the save: lost with the process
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
    EXPECT_EQ(PlayerPrefs::GetInt("k", -1), -1);   // another kind reads as the default
    PlayerPrefs::SetInt("k", 3);                   // and a set replaces the kind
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

TEST_F(PlayerPrefsTest, DamagedDatabaseIsSetAsideAndAFreshOneStarted) {
    PlayerPrefs::SetString("filler", std::string(20000, 'x'));
    for (int i = 0; i < 200; ++i) PlayerPrefs::SetInt("key" + std::to_string(i), i);
    PlayerPrefs::Save();
    PlayerPrefs::Close();
    const auto whole = Engine::Files::ReadBytes(Db()).value_or(std::vector<uint8_t>{});
    ASSERT_GT(whole.size(), 8192u);

    std::mt19937 rng(1);
    std::vector<uint8_t> garbage(5000);
    for (auto& b : garbage) b = static_cast<uint8_t>(rng());
    std::vector<uint8_t> scribbled = whole;   // a valid header, pages overwritten
    for (size_t i = 4096; i < scribbled.size(); ++i) scribbled[i] = static_cast<uint8_t>(rng());

    const std::vector<std::pair<const char*, std::vector<uint8_t>>> damages = {
        {"garbage bytes", garbage},
        {"truncated", std::vector<uint8_t>(whole.begin(), whole.begin() + 1500)},
        {"scribbled pages", scribbled},
    };
    int expectedCopies = 0;
    for (const auto& [what, bytes] : damages) {
        fs::remove(fs::path(Db()).concat("-wal"));
        fs::remove(fs::path(Db()).concat("-shm"));
        ASSERT_TRUE(Engine::Files::WriteBytes(Db(), bytes));
        Engine::LogCapture log;
        EXPECT_TRUE(PlayerPrefs::Open(Db())) << what;
        EXPECT_TRUE(log.ContainsSubstring("PlayerPrefs: damaged store ")) << what;
        EXPECT_EQ(BrokenCopies(), ++expectedCopies) << what;
        EXPECT_EQ(PlayerPrefs::GetInt("key5", -1), -1) << what;
        PlayerPrefs::SetInt("fresh", 1);
        PlayerPrefs::Save();
        Reopen();
        EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 1) << what;
        EXPECT_EQ(log.CountLevel(Engine::LogLevel::Error), 1) << what;
        PlayerPrefs::Close();
    }
}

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

// A writer killed at any moment keeps every value it saved, and each save lands whole.
TEST_F(PlayerPrefsTest, SavedValuesSurviveSigkill) {
    PlayerPrefs::Close();
    std::mt19937 rng(2024);
    int confirmed = 0;   // highest counter a child reported saved
    for (int round = 0; round < 25; ++round) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            Engine::Debug::SetConsoleEnabled(false);
            PlayerPrefs::Open(Db());
            for (int c = PlayerPrefs::GetInt("counter") + 1;; ++c) {
                PlayerPrefs::SetString("value_" + std::to_string(c), "v" + std::to_string(c));
                PlayerPrefs::SetFloat("half", static_cast<float>(c) * 0.5f);
                PlayerPrefs::SetInt("counter", c);
                PlayerPrefs::Save();
                if (::write(fds[1], &c, sizeof c) != sizeof c) ::_exit(1);
            }
        }
        ::close(fds[1]);
        int c = 0;
        ASSERT_EQ(::read(fds[0], &c, sizeof c), static_cast<ssize_t>(sizeof c));   // the child is saving
        ::usleep(static_cast<useconds_t>(rng() % 20000));
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        while (::read(fds[0], &c, sizeof c) == static_cast<ssize_t>(sizeof c)) confirmed = std::max(confirmed, c);
        confirmed = std::max(confirmed, c);
        ::close(fds[0]);

        Engine::LogCapture log;
        ASSERT_TRUE(PlayerPrefs::Open(Db()));
        const int counter = PlayerPrefs::GetInt("counter");
        ASSERT_GE(counter, confirmed) << "round " << round;
        EXPECT_EQ(PlayerPrefs::GetFloat("half"), static_cast<float>(counter) * 0.5f);
        for (int i = 1; i <= counter; ++i) {
            ASSERT_EQ(PlayerPrefs::GetString("value_" + std::to_string(i)), "v" + std::to_string(i)) << i;
        }
        EXPECT_FALSE(PlayerPrefs::HasKey("value_" + std::to_string(counter + 1)));   // no half save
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
