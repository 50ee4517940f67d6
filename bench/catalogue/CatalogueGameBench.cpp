// Starts the real game binary headless and paced in real time (--realtime) on a stored catalogue
// of 24 songs (the demo's size), 1,000, 10,000 and 100,000, splash to main menu as a returning
// player, and prints per size: when the menu became usable (the loading overlay over it lifted,
// seconds since start), the process's peak memory, the main thread's frame CPU times, and how many
// songs the list had when it showed and at the end. The last block compares the largest catalogue
// with the 24-song one: peak memory added and how much later the menu was usable (median of runs).
// Usage: catalogue_game_bench [WORK_DIR [GAME [RUNS]]] (default: a fresh folder under /tmp, the game
// built beside this bench, 3 runs per size; another build of the game gives figures to compare).
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "catalogue/SyntheticCatalogue.h"
#include "music/CatalogueCodec.h"
#include "platform/storage/PlayerPrefs.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

json ReadJson(const fs::path& path) {
    std::ifstream in(path);
    if (!in) return json();
    return json::parse(in, nullptr, false);
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The last frame the first loading overlay (splash to menu) was up: after it the menu takes taps.
double MenuUsableSeconds(const json& report) {
    double last = -1;
    if (report.contains("loading"))
        for (const json& frame : report["loading"])
            if (frame.value("overlay", 0) == 1) last = std::max(last, frame.value("time", -1.0));
    return last;
}

void MakeDataFolder(const fs::path& data, int songs) {
    fs::remove_all(data);
    fs::create_directories(data);
    std::ofstream(data / BB_LINK_CONFIG, std::ios::binary) << *Tonvale::BeatAudio::CatalogueCodec::EncodeCatalogue(
        CatalogueBench::SyntheticCatalogue(songs), BB_CATALOGUE_KEY);
    // A returning player: the splash goes to the main menu.
    Engine::PlayerPrefs::Open(data / "prefs.db");
    Engine::PlayerPrefs::SetString("IS_1st_PLAYGAME", "False");
    Engine::PlayerPrefs::Save();
    Engine::PlayerPrefs::Close();
}

json RunOnce(const fs::path& work, const std::string& game, int songs, int run) {
    const std::string name = "songs-" + std::to_string(songs) + "-" + std::to_string(run);
    const fs::path data = work / (name + "-data"), report = work / (name + ".json"), log = work / (name + ".log");
    MakeDataFolder(data, songs);
    // No server answers on port 9: the version check fails at once and the stored file stays.
    std::ostringstream cmd;
    cmd << "BB_LOG_QUIET=0 SDL_AUDIODRIVER=dummy '" << game
        << "' --headless --realtime --max-seconds 4 --server http://127.0.0.1:9/ --data-dir '" << data.string()
        << "' --report '" << report.string() << "' > '" << log.string() << "' 2>&1";
    std::fprintf(stderr, "$ %s\n", cmd.str().c_str());
    if (std::system(cmd.str().c_str()) != 0) return {{"songs", songs}, {"error", "the game exited with an error"}};
    const json r = ReadJson(report);
    if (!r.is_object() || !r.contains("stats")) return {{"songs", songs}, {"error", "no report"}};
    const double fileMb = static_cast<double>(fs::file_size(data / BB_LINK_CONFIG)) / (1024.0 * 1024.0);
    fs::remove_all(data);
    return {{"songs", songs},
            {"scenes", r["scenes"]},
            {"menuUsableSeconds", MenuUsableSeconds(r)},
            {"peakRssMb", r["stats"]["peakRssMb"]},
            {"frameCpuMs", r["stats"]["frameCpuMs"]},
            {"catalogue", r.value("catalogue", json())},
            {"catalogueFileMb", fileMb}};
}

}  // namespace

int main(int argc, char** argv) {
    const fs::path work = argc > 1 ? fs::path(argv[1])
                                   : fs::temp_directory_path() / ("bb-catalogue-bench-" + std::to_string(::getpid()));
    fs::create_directories(work);
    const std::string game = argc > 2 ? argv[2] : BB_GAME_PATH;
    const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 3;
    json sizes = json::array();
    for (int songs : {24, 1000, 10000, 100000}) {
        std::vector<double> usable, peak;
        json each = json::array();
        for (int run = 0; run < runs; ++run) {
            json r = RunOnce(work, game, songs, run);
            if (!r.contains("error")) {
                usable.push_back(r["menuUsableSeconds"].get<double>());
                peak.push_back(r["peakRssMb"].get<double>());
            }
            each.push_back(std::move(r));
        }
        sizes.push_back({{"songs", songs},
                         {"menuUsableSeconds", Median(usable)},
                         {"peakRssMb", Median(peak)},
                         {"runs", std::move(each)}});
    }
    const json& small = sizes.front();
    const json& large = sizes.back();
    const double addedMb = large["peakRssMb"].get<double>() - small["peakRssMb"].get<double>();
    const double later = small["menuUsableSeconds"].get<double>() > 0
                             ? large["menuUsableSeconds"].get<double>() / small["menuUsableSeconds"].get<double>()
                             : 0.0;
    const json out = {{"sizes", sizes},
                      {"largeAgainstSmall",
                       {{"peakRssAddedMb", addedMb},
                        {"menuUsableRatio", later},
                        {"goal", {{"peakRssAddedMb", 40}, {"menuUsableRatio", 1.2}}},
                        {"met", addedMb <= 40 && later <= 1.2}}}};
    std::printf("%s\n", out.dump(2).c_str());
    return 0;
}
