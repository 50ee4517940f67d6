// The preference store: what a save costs the frame (write-behind), what a durable write costs the
// writer, a save while another process holds the file, and opening a store with its checks.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/core/Log.h"
#include "platform/storage/PlayerPrefs.h"

using Engine::PlayerPrefs;
namespace fs = std::filesystem;

namespace {

struct Folder {
    Folder() {
        path = fs::temp_directory_path() / ("bb-storage-bench-" + std::to_string(::getpid()));
        fs::remove_all(path);
        fs::create_directories(path);
        Engine::Debug::SetConsoleEnabled(false);
    }
    ~Folder() {
        PlayerPrefs::Close();
        fs::remove_all(path);
    }
    fs::path Db() const { return path / "prefs.db"; }
    fs::path path;
};

// A store of `keys` best scores, open and written.
void OpenFilled(const Folder& folder, int keys = 200) {
    PlayerPrefs::Open(folder.Db());
    for (int i = 0; i < keys; ++i) PlayerPrefs::SetInt("user_song_best_score_" + std::to_string(i), i);
    PlayerPrefs::Save();
    PlayerPrefs::Flush();
}

// One coin more, saved; flush: waited for until it is on disk.
void SaveCoins(int coins, bool flush) {
    PlayerPrefs::SetInt("User_Golds", coins);
    PlayerPrefs::Save();
    if (flush) PlayerPrefs::Flush();
}

// The frame's share of a save: the value set and handed to the writer.
void BM_SaveOnTheMainThread(benchmark::State& state) {
    Folder folder;
    OpenFilled(folder);
    int coins = 0;
    for (auto _ : state) SaveCoins(++coins, false);
    PlayerPrefs::Flush();
}
BENCHMARK(BM_SaveOnTheMainThread);

// The same while another connection holds the file's write lock (the save is retried behind).
void BM_SaveWhileTheFileIsHeld(benchmark::State& state) {
    Folder folder;
    OpenFilled(folder);
    sqlite3* other = nullptr;
    sqlite3_open(folder.Db().c_str(), &other);
    sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    int coins = 0;
    for (auto _ : state) SaveCoins(++coins, false);
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    PlayerPrefs::Flush();
}
BENCHMARK(BM_SaveWhileTheFileIsHeld);

// A save waited for until it is on disk (synced): what every save cost the frame before.
void BM_SaveAndFlush(benchmark::State& state) {
    Folder folder;
    OpenFilled(folder);
    int coins = 0;
    for (auto _ : state) SaveCoins(++coins, true);
}
BENCHMARK(BM_SaveAndFlush)->Unit(benchmark::kMillisecond);

// The results' one change: best score, stars and coins, handed over as one batch.
void BM_ResultBatch(benchmark::State& state) {
    Folder folder;
    OpenFilled(folder);
    int n = 0;
    for (auto _ : state) {
        PlayerPrefs::Batch batch;
        PlayerPrefs::SetInt("user_song_best_score_12", ++n);
        PlayerPrefs::Save();
        PlayerPrefs::SetInt("user_song_star_12", n % 4);
        PlayerPrefs::Save();
        PlayerPrefs::SetInt("User_Golds", n);
        PlayerPrefs::Save();
    }
    PlayerPrefs::Flush();
}
BENCHMARK(BM_ResultBatch);

// Start-up and exit: open (integrity check, every row read, the last-good copy) and a clean close.
void BM_OpenAndCloseStore(benchmark::State& state) {
    Folder folder;
    OpenFilled(folder, static_cast<int>(state.range(0)));
    PlayerPrefs::Close();
    for (auto _ : state) {
        PlayerPrefs::Open(folder.Db());
        benchmark::DoNotOptimize(PlayerPrefs::GetInt("user_song_best_score_1"));
        PlayerPrefs::Close();
    }
}
BENCHMARK(BM_OpenAndCloseStore)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
