#pragma once
// The embedded backend: one SQLite file in WAL mode. Every change is committed (synchronous FULL)
// before SubmitAndRead returns, so an acknowledged submission survives a killed server. Most
// requests change nothing (the best is not beaten, the name is the same): those are read in
// parallel, each server thread on a connection of its own (a session), the store's own calls on
// one of a small pool; changes are written one at a time. Ranks come
// from score counts and rows from walks along the board's index, so no request counts or skips
// the players ahead one by one. When each device's best was last raised is kept beside the board
// (table raised), for the plausibility rule.
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "server/BoardStore.h"

struct sqlite3;

namespace Tonvale::Leaderboard::Server {

class SqliteStore final : public BoardStore {
public:
    static constexpr int kMaxConnections = 16;
    static constexpr int kBusyTimeoutMs = 5000;

    static std::unique_ptr<SqliteStore> Open(const std::string& path, std::string& error);
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    bool SubmitAndRead(const Submission& submission, View view, BoardView& out) override;
    bool Seed(const std::string& mode, std::int64_t players) override;
    std::int64_t Total(const std::string& mode) override;
    std::unique_ptr<StoreSession> NewSession() override;

private:
    struct Connection;
    class Lease;
    class Session;
    enum class ReadOnly { Done, NeedsWrite, Failed };

    SqliteStore(std::string path, std::unique_ptr<Connection> first);
    static std::unique_ptr<Connection> Connect(const std::string& path, std::string& error);
    Lease Acquire();
    void Release(std::unique_ptr<Connection> connection);

    // Reads on the connection, and writes under the write lock when the submission changes something.
    bool Serve(Connection& c, const Submission& submission, View view, BoardView& out);
    static bool Upgrade(Connection& c);
    static std::optional<std::int64_t> NextSeq(Connection& c, const std::string& mode, std::int64_t newPlayers,
                                               std::int64_t steps);
    static ReadOnly TryRead(Connection& c, const Submission& submission, View view, BoardView& out);
    static bool Write(Connection& c, const Submission& submission, View view, BoardView& out);
    static bool ReadView(Connection& c, const std::string& mode, const std::string& device, View view, BoardView& out);
    // The view around the player's row as this transaction reads it.
    static bool ReadViewFrom(Connection& c, const std::string& mode, BoardRow user, std::int64_t reached, View view,
                             BoardView& out);
    static bool ReadRange(Connection& c, const std::string& mode, const BoardRow& user, std::int64_t reached,
                          std::int64_t better, std::vector<BoardRow>& rows);

    const std::string path_;
    // An in-memory board is one connection's own: it is never opened twice.
    const int maxConnections_;
    std::mutex poolMutex_;
    std::condition_variable poolFreed_;
    std::vector<std::unique_ptr<Connection>> idle_;
    int open_ = 0;
    std::mutex writeMutex_;  // one writer at a time in this process (others wait on SQLite's lock)
};

}  // namespace Tonvale::Leaderboard::Server
