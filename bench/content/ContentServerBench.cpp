// The local content server answering the game's own HTTP client: one GET of a small and of a large
// file over a kept-alive loopback connection. A small file costing far more than its bytes is the
// sign of headers and body waiting on each other (Nagle against delayed ACK).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "content/ContentServer.h"
#include "platform/net/Http.h"

namespace {

namespace fs = std::filesystem;

void BM_ContentServerGet(benchmark::State& state) {
    const fs::path folder = fs::temp_directory_path() / "bb-content-bench";
    fs::create_directories(folder);
    const auto bytes = static_cast<size_t>(state.range(0));
    std::ofstream(folder / "file.bin", std::ios::binary) << std::string(bytes, 'x');
    Tonvale::ContentTool::ContentServer server(folder);
    const int port = server.Start(0);
    if (port == 0) {
        state.SkipWithError("cannot bind 127.0.0.1");
        return;
    }
    const std::string url = "http://127.0.0.1:" + std::to_string(port) + "/file.bin";
    for (auto _ : state) {
        auto request = Engine::Http::Get(url);
        while (!request->IsDone()) Engine::Http::Pump();
        if (!request->Succeeded()) state.SkipWithError(request->Error().c_str());
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
    Engine::Http::Shutdown();
    server.Stop();
    fs::remove_all(folder);
}
BENCHMARK(BM_ContentServerGet)->Arg(1 << 10)->Arg(4 << 20)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
