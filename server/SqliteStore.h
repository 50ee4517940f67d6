#pragma once
// The embedded backend: one SQLite file in WAL mode, one connection behind a lock. Every change
// is committed (synchronous FULL) before SubmitAndRead returns, so an acknowledged submission
// survives a killed server.
#include <memory>
#include <mutex>
#include <string>

#include "server/BoardStore.h"

struct sqlite3;

namespace Tonvale::Leaderboard::Server {

class SqliteStore final : public BoardStore {
public:
    static std::unique_ptr<SqliteStore> Open(const std::string& path, std::string& error);
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    bool SubmitAndRead(const Submission& submission, View view, BoardView& out) override;
    bool Seed(const std::string& mode, std::int64_t players) override;
    std::int64_t Total(const std::string& mode) override;

private:
    explicit SqliteStore(sqlite3* db) : db_(db) {}
    bool Submit(const Submission& submission, View view, BoardView& out);
    bool ReadView(const std::string& mode, const std::string& device, View view, BoardView& out);
    bool ReadRows(const std::string& mode, std::int64_t offset, int count, std::vector<BoardRow>& rows);

    std::mutex mutex_;
    sqlite3* db_ = nullptr;
};

}  // namespace Tonvale::Leaderboard::Server
