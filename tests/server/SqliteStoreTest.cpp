// What only the SQLite backend has: a board file written before the score counts existed is
// counted once when opened, and ranks on it are right from the first request.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "content/TempFolder.h"
#include "server/BoardStore.h"

namespace {

using namespace Tonvale::Leaderboard::Server;

BoardView Read(BoardStore& store, const std::string& device, View view) {
    BoardView out;
    EXPECT_TRUE(store.SubmitAndRead({"1", device, device, 0}, view, out));
    return out;
}

TEST(SqliteStore, AFileFromBeforeTheScoreCountsIsCountedWhenOpened) {
    TempFolder folder;
    const std::string path = (folder.Path() / "board.db").string();
    std::string error;
    {
        auto store = OpenStore("sqlite:" + path, error);
        ASSERT_TRUE(store) << error;
        ASSERT_TRUE(store->Seed("1", 40));
        for (int i = 0; i < 5; ++i) {
            BoardView ignored;
            ASSERT_TRUE(store->SubmitAndRead({"1", "tie" + std::to_string(i), "t", 500000}, View::User, ignored));
        }
    }
    const BoardView before = Read(*OpenStore("sqlite:" + path, error), "tie3", View::Range);
    // As the file was before: no counts and no schema version.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, "DROP TABLE score_counts; PRAGMA user_version = 0;", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    auto reopened = OpenStore("sqlite:" + path, error);
    ASSERT_TRUE(reopened) << error;
    const BoardView after = Read(*reopened, "tie3", View::Range);
    EXPECT_EQ(after.user.rank, before.user.rank);
    EXPECT_GT(after.user.rank, 1);
    ASSERT_EQ(after.list.size(), before.list.size());
    for (size_t i = 0; i < after.list.size(); ++i) {
        EXPECT_EQ(after.list[i].name, before.list[i].name) << i;
        EXPECT_EQ(after.list[i].rank, before.list[i].rank) << i;
    }
}

}  // namespace
