// Beat-map and catalogue decoding at the sizes content reaches: a 5,000-beat map from its stored
// text to a Song (plain and enciphered), and a 10,000-song catalogue from its file text.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "music/CatalogueCodec.h"
#include "music/SongData.h"
#include "music/StringCipher.h"
#include "music/engine/BeatMapReader.h"
#include "music/engine/FileController.h"

namespace {

using namespace Tonvale::BeatAudio;

// Each benchmark builds its content in memory before its loop starts, so the timed part is
// decoding alone. The beat map made here is dumped as JSON and then goes to SongFromStoredText,
// either through a temporary file or behind a prefix as cipher text. The catalogue takes a
// separate path, from an encoded string through CatalogueCodec::Decode. The results go to
// DoNotOptimize so that the compiler cannot drop the work.
std::string BeatMapText(int beats) {
    Data::SongData data;
    data.Id = 1;
    data.Name = "Bench";
    for (int i = 0; i < beats; ++i) {
        data.nodesEasy.emplace_back(i, 0.4321f * static_cast<float>(i), 0.25f, 60 + i % 12, i % 7 != 0);
        data.nodesNormal.emplace_back(i, 0.4321f * static_cast<float>(i), 0.25f, 60, true);
    }
    return data.ToJson().dump();
}

// From the file on disk: read, marker check, parse, convert.
void BM_BeatMapFileToSong(benchmark::State& state) {
    std::string text = BeatMapText(static_cast<int>(state.range(0)));
    std::filesystem::path file = std::filesystem::temp_directory_path() / "bb-bench-beatmap.json";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the first read.
    std::ofstream(file, std::ios::binary) << text;
    for (auto _ : state) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream stored;
        stored << in.rdbuf();
        GameInterface::Song song = BeatMapReader::SongFromStoredText(stored.str());
        benchmark::DoNotOptimize(song.nodes.data());
    }
    // Counts the bytes of the stored JSON, so the reported rate is per byte of input and not per
    // beat.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
    std::filesystem::remove(file);
}
BENCHMARK(BM_BeatMapFileToSong)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_BeatMapEncipheredToSong(benchmark::State& state) {
    // The prefix stays outside the cipher text. Encrypting happens once here, so the loop pays
    // only for what SongFromStoredText does.
    std::string text = "kyv" +
                       StringCipher::Encrypt(BeatMapText(static_cast<int>(state.range(0))), FileController::password);
    for (auto _ : state) {
        GameInterface::Song song = BeatMapReader::SongFromStoredText(text);
        benchmark::DoNotOptimize(song.nodes.data());
    }
}
BENCHMARK(BM_BeatMapEncipheredToSong)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_CatalogueDecode(benchmark::State& state) {
    ListSong catalogue;
    for (int i = 0; i < state.range(0); ++i) {
        Data::SongInfor entry;
        entry.Id = i;
        // The name and artist hold non-ASCII letters, so the decoder also meets multi-byte text.
        entry.Name = "Sóng gió " + std::to_string(i);
        entry.Artist = "Nghệ sĩ";
        entry.Genre = "Pop,,Dance";
        entry.source_Audio = "song_" + std::to_string(i) + ".ogg";
        entry.source_Beat = "beat_" + std::to_string(i) + ".json";
        catalogue.listSong.push_back(std::move(entry));
    }
    // The count is stored apart from the list, so it is set once the list is full: 10000 for the
    // registered argument.
    catalogue.numberSong = static_cast<int32_t>(catalogue.listSong.size());
    // Decode must be given the same second argument as this call.
    std::string file = *CatalogueCodec::EncodeCatalogue(catalogue, "quilvex-beat");
    for (auto _ : state) {
        std::optional<ListSong> decoded = CatalogueCodec::Decode(file, "quilvex-beat");
        benchmark::DoNotOptimize(decoded->listSong.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(file.size()));
}
BENCHMARK(BM_CatalogueDecode)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
