// The play clock against the music on SDL's real-time dummy device (SDL_AUDIODRIVER=dummy, 48 kHz,
// 256-frame buffers): a generated song played to its end on the steady clock (`--no-render
// --realtime`), as long in wall time as the song. Prints the report's avDriftMs, landingOffsetMs,
// the latency the game accounts for, the device's measured rate and the largest callback jitter
// the smoothed clock absorbed. On a busy machine run it beside the load it should stand.
// Not a Google Benchmark binary: it has options of its own (--help lists them).
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "level_scene/BenchOptions.h"
#include "level_scene/EvenSong.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr const char* kUsage =
    "usage: device_drift_bench [--seconds S] [--work DIR]\n"
    "  --seconds S  the song's length (default 600)\n"
    "  --work DIR   folder for the song, the run's data, report and log (default: a fresh folder under /tmp)\n";

}  // namespace

int main(int argc, char** argv) {
    double seconds = 600;
    fs::path work;
    const int exit = ReadBenchOptions(argc, argv, kUsage, work, [&](std::string_view name, const char* v) {
        if (name == "--seconds")
            seconds = std::atof(v);
        else
            return false;
        return true;
    });
    if (exit >= 0) return exit;
    if (seconds < 5) {
        std::fputs("device_drift_bench: --seconds must be at least 5\n", stderr);
        return 2;
    }
    work = BenchWorkFolder(work, "device_drift_bench");
    const Song song = WriteEvenSong(work, "even", seconds, 0.5);
    const fs::path report = work / "report.json", data = work / "data";
    fs::remove_all(data);
    const std::string command = std::string("SDL_AUDIODRIVER=dummy \"") + BB_GAME_PATH +
                                "\" --no-render --realtime --play \"" + song.audio.string() + "\" \"" +
                                song.beatMap.string() + "\" --autoplay perfect --max-seconds " +
                                std::to_string(song.seconds + 3) + " --data-dir \"" + data.string() + "\" --report \"" +
                                report.string() + "\" > \"" + (work / "run.log").string() + "\" 2>&1";
    std::fprintf(stderr, "$ %s\n", command.c_str());
    if (std::system(command.c_str()) != 0) {
        std::fprintf(stderr, "device_drift_bench: the game failed (see %s)\n", (work / "run.log").string().c_str());
        return 1;
    }
    std::ifstream in(report);
    const json r = in ? json::parse(in, nullptr, false) : json();
    if (!r.is_object() || !r.contains("runs") || r["runs"].empty()) {
        std::fputs("device_drift_bench: no run in the report\n", stderr);
        return 1;
    }
    const json& run = r["runs"].front();
    const json summary = {{"songSeconds", song.seconds},
                          {"avDriftMs", r["stats"]["avDriftMs"]},
                          {"landingOffsetMs", run["landingOffsetMs"]},
                          {"audioDevice", r["stats"]["audioDevice"]},
                          {"landings", run["landings"]},
                          {"perfects", run["perfects"]},
                          {"finished", run["finished"]}};
    std::printf("%s\n", summary.dump(2).c_str());
    return 0;
}
