// The catalogue at 1,000 / 10,000 / 100,000 songs: what the loading worker does (decode the file
// text, prepare states and index), the main thread's swap, one key typed in the search field and
// one filter switch on the song list, and the memory the applied catalogue keeps per song.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <optional>
#include <string>
#include <vector>

#include "catalogue/SyntheticCatalogue.h"
#include "frontend/music/UISongList.h"
#include "music/CatalogueCodec.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "player/GameData.h"
#include "player/PreparedCatalogue.h"

namespace {

using Tonvale::PreparedCatalogue;
using Tonvale::SongFlags;
namespace BeatAudio = Tonvale::BeatAudio;

constexpr const char* kKey = "quilvex-beat";

const std::string& FileText(int n) {
    static std::vector<std::pair<int, std::string>> made;
    for (const auto& [count, text] : made)
        if (count == n) return text;
    made.emplace_back(n, *BeatAudio::CatalogueCodec::EncodeCatalogue(CatalogueBench::SyntheticCatalogue(n), kKey));
    return made.back().second;
}

size_t HeapInUse() { return mallinfo2().uordblks; }

// The worker's whole job: file text to a catalogue ready to swap in.
void BM_DecodeAndPrepare(benchmark::State& state) {
    const std::string& text = FileText(static_cast<int>(state.range(0)));
    const SongFlags flags;
    for (auto _ : state) {
        PreparedCatalogue prepared = PreparedCatalogue::Prepare(*BeatAudio::CatalogueCodec::Decode(text, kKey), flags);
        benchmark::DoNotOptimize(prepared.songs.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    // What stays once the file text, the JSON and the parsed list are gone.
    malloc_trim(0);
    const size_t before = HeapInUse();
    std::optional<PreparedCatalogue> kept = PreparedCatalogue::Prepare(*BeatAudio::CatalogueCodec::Decode(text, kKey),
                                                                       flags);
    const size_t after = HeapInUse();
    state.counters["bytesPerSong"] = static_cast<double>(after - before) / static_cast<double>(state.range(0));
    state.counters["catalogueMB"] = static_cast<double>(after - before) / (1024.0 * 1024.0);
    state.counters["fileMB"] = static_cast<double>(text.size()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_DecodeAndPrepare)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The main thread's part of the load: the prepared catalogue swapped into the game data.
void BM_ApplyPrepared(benchmark::State& state) {
    Engine::World::Reset();
    Tonvale::GameData& data = Engine::GameObject::Create("Game Data").AddComponent<Tonvale::GameData>();
    PreparedCatalogue prepared = PreparedCatalogue::Prepare(
        *BeatAudio::CatalogueCodec::Decode(FileText(static_cast<int>(state.range(0))), kKey), {});
    for (auto _ : state) {
        data.ApplyCatalogue(std::move(prepared));
        benchmark::DoNotOptimize(data.songs.data());
        // Taken back out, so that every apply swaps the same catalogue into empty game data.
        state.PauseTiming();
        // NOLINTNEXTLINE(bugprone-use-after-move): a moved-from catalogue is empty; the swaps refill it
        prepared.songs.swap(data.songs);
        prepared.genres.swap(data.genres);
        prepared.index = std::move(data.index);
        state.ResumeTiming();
    }
    Engine::World::Reset();
}
BENCHMARK(BM_ApplyPrepared)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

class SongListBench {
public:
    explicit SongListBench(int n) {
        Engine::World::Reset();
        prepared = PreparedCatalogue::Prepare(*BeatAudio::CatalogueCodec::Decode(FileText(n), kKey), {});
        list = &Engine::GameObject::Create("Song List").AddComponent<Tonvale::UISongList>();
        list->UseIndex(prepared.index);
        list->SetSongs(prepared.songs);
    }
    ~SongListBench() { Engine::World::Reset(); }
    PreparedCatalogue prepared;
    Tonvale::UISongList* list = nullptr;
};

// The data side of the list's first frame: the tab hands every song to the list, which selects
// "All" (the cells then bound are the few on screen, whatever the catalogue's size).
void BM_FirstListFill(benchmark::State& state) {
    Engine::World::Reset();
    PreparedCatalogue prepared = PreparedCatalogue::Prepare(
        *BeatAudio::CatalogueCodec::Decode(FileText(static_cast<int>(state.range(0))), kKey), {});
    for (auto _ : state) {
        Tonvale::UISongList& list = Engine::GameObject::Create("Song List").AddComponent<Tonvale::UISongList>();
        list.UseIndex(prepared.index);
        list.FilterByGenre("All");
        list.SetSongs(prepared.songs);
        benchmark::DoNotOptimize(list.shownSongs.data());
        state.PauseTiming();
        Engine::World::Reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstListFill)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Typing "song gio 1" a key at a time, then erasing it: each step is one search over every song.
void BM_SearchPerKey(benchmark::State& state) {
    SongListBench bench(static_cast<int>(state.range(0)));
    const std::string typed = "song gio 1";
    size_t shown = 0;
    for (auto _ : state) {
        for (size_t length = 1; length <= typed.size(); ++length) bench.list->Search(typed.substr(0, length));
        shown = bench.list->shownSongs.size();
        for (size_t length = typed.size() - 1; length > 0; --length) bench.list->Search(typed.substr(0, length));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(typed.size() * 2 - 1));
    state.counters["keysPerSecond"] = benchmark::Counter(static_cast<double>(typed.size() * 2 - 1),
                                                         benchmark::Counter::kIsIterationInvariantRate);
    state.counters["shownAtFullQuery"] = static_cast<double>(shown);
}
BENCHMARK(BM_SearchPerKey)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// One filter switch, cycling through a genre, all songs, a flag filter and the favourites.
void BM_FilterSwitch(benchmark::State& state) {
    SongListBench bench(static_cast<int>(state.range(0)));
    const char* filters[] = {"Pop", "All", "New", "Favorite", "Dance", "Popular"};
    for (auto _ : state)
        for (const char* filter : filters) bench.list->FilterByGenre(filter);
    state.SetItemsProcessed(state.iterations() * 6);
    state.counters["switchesPerSecond"] = benchmark::Counter(6, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_FilterSwitch)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
