// The SQLite store's cost of one request that changes nothing (the common case), by view and
// board size, from a player in the middle of the board; beside it, what counting the players
// above that player by walking the score index costs, which is what a rank cost before.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>

#include "server/BoardStore.h"

namespace {

using namespace Tonvale::Leaderboard::Server;

constexpr std::int64_t kMidScore = 500000;  // seeded scores spread over 0..999999

// One seeded board file per size, kept for every benchmark of that size and removed at exit.
struct Board {
    std::filesystem::path folder;
    std::unique_ptr<BoardStore> store;
    ~Board() {
        store.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};

Board& SeededBoard(std::int64_t players) {
    static std::map<std::int64_t, std::unique_ptr<Board>> boards;
    auto& board = boards[players];
    if (!board) {
        board = std::make_unique<Board>();
        board->folder = std::filesystem::temp_directory_path() /
                        ("bb-store-bench-" + std::to_string(std::random_device{}()) + "-" + std::to_string(players));
        std::filesystem::create_directories(board->folder);
        std::string error;
        board->store = OpenStore("sqlite:" + (board->folder / "board.db").string(), error);
        if (!board->store || !board->store->Seed("1", players)) std::abort();
        BoardView ignored;
        if (!board->store->SubmitAndRead({"1", "bench", "Bench", kMidScore}, View::User, ignored)) std::abort();
    }
    return *board;
}

void BM_SqliteRequest(benchmark::State& state) {
    Board& board = SeededBoard(state.range(0));
    const View view = static_cast<View>(state.range(1));
    BoardView out;
    for (auto _ : state) {
        if (!board.store->SubmitAndRead({"1", "bench", "Bench", 0}, view, out)) state.SkipWithError("store failed");
        benchmark::DoNotOptimize(out);
    }
    state.counters["rank"] = static_cast<double>(out.user.rank);
}
BENCHMARK(BM_SqliteRequest)
    ->ArgNames({"players", "view"})  // view 0: top, 1: range, 2: user
    ->ArgsProduct({{10000, 100000, 1000000}, {0, 1, 2}})
    ->Unit(benchmark::kMicrosecond);

void BM_CountAboveByIndexWalk(benchmark::State& state) {
    Board& board = SeededBoard(state.range(0));
    sqlite3* db = nullptr;
    sqlite3_open_v2((board.folder / "board.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* count = nullptr;
    sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM players WHERE mode = '1' AND score > ?1", -1, &count, nullptr);
    std::int64_t above = 0;
    for (auto _ : state) {
        sqlite3_bind_int64(count, 1, kMidScore);
        if (sqlite3_step(count) == SQLITE_ROW) above = sqlite3_column_int64(count, 0);
        sqlite3_reset(count);
        benchmark::DoNotOptimize(above);
    }
    state.counters["above"] = static_cast<double>(above);
    sqlite3_finalize(count);
    sqlite3_close(db);
}
BENCHMARK(BM_CountAboveByIndexWalk)
    ->ArgNames({"players"})
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
