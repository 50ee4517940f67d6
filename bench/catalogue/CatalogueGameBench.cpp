// Starts the real game binary headless on a stored catalogue of 24 (the demo's size, for reference),
// 1,000, 10,000 and 100,000 songs, splash to main menu as a returning player, and prints per size
// the run's main-thread frame CPU times (longest, median, 99th percentile), whether the catalogue
// was applied within the run, and the process's peak memory.
// Usage: catalogue_game_bench [WORK_DIR [GAME]] (default: a fresh folder under /tmp, the game built
// beside this bench; another build of the game gives figures to compare).
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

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

json RunWith(const fs::path& work, const std::string& game, int songs) {
    const std::string name = "songs-" + std::to_string(songs);
    const fs::path data = work / (name + "-data"), report = work / (name + ".json"), log = work / (name + ".log");
    fs::remove_all(data);
    fs::create_directories(data);
    std::ofstream(data / BB_LINK_CONFIG, std::ios::binary) << *Tonvale::BeatAudio::CatalogueCodec::EncodeCatalogue(
        CatalogueBench::SyntheticCatalogue(songs), BB_CATALOGUE_KEY);
    // A returning player: the splash goes to the main menu.
    Engine::PlayerPrefs::Open(data / "prefs.db");
    Engine::PlayerPrefs::SetString("IS_1st_PLAYGAME", "False");
    Engine::PlayerPrefs::Save();
    Engine::PlayerPrefs::Close();
    // No server answers on port 9: the version check fails at once and the stored file stays.
    std::ostringstream cmd;
    cmd << "BB_LOG_QUIET=0 '" << game << "' --headless --max-seconds 30 --server http://127.0.0.1:9/ --data-dir '"
        << data.string() << "' --report '" << report.string() << "' > '" << log.string() << "' 2>&1";
    std::fprintf(stderr, "$ %s\n", cmd.str().c_str());
    if (std::system(cmd.str().c_str()) != 0) return {{"songs", songs}, {"error", "the game exited with an error"}};
    const json r = ReadJson(report);
    if (!r.is_object() || !r.contains("stats")) return {{"songs", songs}, {"error", "no report"}};
    std::ifstream in(log);
    std::string line;
    int loadedConfig = 0;
    while (std::getline(in, line)) loadedConfig += line.find("Loaded config") != std::string::npos;
    return {{"songs", songs},
            {"scenes", r["scenes"]},
            {"frames", r["stats"]["frames"]},
            {"frameCpuMs", r["stats"]["frameCpuMs"]},
            {"peakRssMb", r["stats"]["peakRssMb"]},
            {"catalogueApplied", loadedConfig >= 2},
            {"catalogueFileMb", static_cast<double>(fs::file_size(data / BB_LINK_CONFIG)) / (1024.0 * 1024.0)}};
}

}  // namespace

int main(int argc, char** argv) {
    const fs::path work = argc > 1 ? fs::path(argv[1])
                                   : fs::temp_directory_path() / ("bb-catalogue-bench-" + std::to_string(::getpid()));
    fs::create_directories(work);
    json out = json::array();
    const std::string game = argc > 2 ? argv[2] : BB_GAME_PATH;
    for (int songs : {24, 1000, 10000, 100000}) out.push_back(RunWith(work, game, songs));
    std::printf("%s\n", out.dump(2).c_str());
    return 0;
}
