// Plays whole songs in the real game binary, headless, and prints one JSON summary:
//   noRender: the packaged default song with --no-render (heap allocations during play must be 0);
//   noRenderIdleScript: the same with an input script that has nothing to do: what the driver's
//     frame hook costs (allocations must stay 0, frame times as noRender);
//   rendered: the same song rendered offscreen at 540x960, bloom on (frame CPU p50/p99; frames of
//     play start to start, after the first second: p50/p99 and the share over 33 ms);
//   levelReady: scene start to level ready for the longest demo song (local files, --play);
//   tenMinuteSong: a generated 10-minute song played to the end, no rendering: the play clock
//     against the music (avDriftMs), allocations during play;
//   endlessLoops: a 6-second song with a stored three-star result, 20 endless loops, no rendering;
//   endlessLoopsRendered: the same loops rendered offscreen.
// Not a Google Benchmark binary: it has options of its own (--help lists them).
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include <sndfile.h>

#include <cmath>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/storage/PlayerPrefs.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

struct Song {
    fs::path audio, beatMap;
    double seconds = 0;  // last beat
};

bool Run(const std::string& command) {
    std::fprintf(stderr, "$ %s\n", command.c_str());
    return std::system(command.c_str()) == 0;
}

json ReadJson(const fs::path& path) {
    std::ifstream in(path);
    if (!in) return json();
    return json::parse(in, nullptr, false);
}

double LastBeat(const fs::path& beatMap) {
    const json map = ReadJson(beatMap);
    if (!map.is_object() || !map.contains("nodesNormal") || map["nodesNormal"].empty()) return 0;
    return map["nodesNormal"].back().value("Appear", 0.0);
}

// A song of evenly spaced beats: a 22.05 kHz mono WAV with a tick on every beat, a second longer
// than the last beat, and its beat map. Id 900.
Song WriteEvenSong(const fs::path& folder, const std::string& name, double seconds, double gap) {
    constexpr int kRate = 22050;
    Song song{folder / (name + ".wav"), folder / (name + ".json"), 0};
    json nodes = json::array();
    for (double t = 0.5; t <= seconds; t += gap) {
        nodes.push_back({{"Id", nodes.size()},
                         {"Appear", std::round(t * 1000) / 1000},
                         {"Duration", 0.1},
                         {"Note", 60},
                         {"isActive", true}});
        song.seconds = t;
    }
    json map{{"Id", 900},       {"Name", name},         {"Duration", song.seconds + 1},
             {"BPM", 60 / gap}, {"nodesNormal", nodes}, {"nodesEasy", nodes}};
    std::ofstream(song.beatMap) << map.dump();
    SF_INFO info{};
    info.samplerate = kRate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(song.audio.c_str(), SFM_WRITE, &info);
    if (!file) return {};
    std::vector<short> block(kRate);
    const auto total = static_cast<int64_t>((song.seconds + 1) * kRate);
    for (int64_t done = 0; done < total; done += kRate) {
        for (int i = 0; i < kRate; ++i) {
            const double t = static_cast<double>(done + i) / kRate;
            const double sinceBeat = std::fmod(t - 0.5 + gap, gap);
            block[static_cast<size_t>(i)] = sinceBeat < 0.02 ? static_cast<short>(8000 * std::sin(t * 6000)) : 0;
        }
        sf_writef_short(file, block.data(), std::min<int64_t>(kRate, total - done));
    }
    sf_close(file);
    return song;
}

// One game run; the report's stats plus what a bench reader wants per frame. `seconds` of game
// time (default: the song and 5 s); `prefs` are stored in the run's fresh profile first.
json Play(const fs::path& work, const std::string& name, const Song& song, const std::string& mode, double seconds = 0,
          const std::vector<std::pair<std::string, int>>& prefs = {}) {
    const fs::path report = work / (name + ".json");
    const fs::path data = work / (name + "-data");
    fs::remove_all(data);
    if (!prefs.empty()) {
        fs::create_directories(data);
        Engine::PlayerPrefs::Open(data / "prefs.db");
        for (const auto& [key, value] : prefs) Engine::PlayerPrefs::SetInt(key, value);
        Engine::PlayerPrefs::Save();
        Engine::PlayerPrefs::Close();
    }
    std::ostringstream cmd;
    cmd << '"' << BB_GAME_PATH << "\" " << mode << " --play \"" << song.audio.string() << "\" \""
        << song.beatMap.string() << "\" --autoplay perfect --max-seconds "
        << (seconds > 0 ? seconds : song.seconds + 5.0) << " --data-dir \"" << data.string() << "\" --report \""
        << report.string() << "\" > \"" << (work / (name + ".log")).string() << "\" 2>&1";
    if (!Run(cmd.str())) return {{"error", "the game exited with an error"}};
    const json r = ReadJson(report);
    if (!r.is_object() || !r.contains("stats")) return {{"error", "no report"}};
    const json& stats = r["stats"];
    const double playFrames = song.seconds * 60.0;  // --fixed-dt defaults to 1/60
    json out = {{"frames", stats["frames"]},
                {"frameCpuMs", stats["frameCpuMs"]},
                {"playFrameMs", stats.value("playFrameMs", json())},
                {"allocationsDuringPlay", stats["allocationsDuringPlay"]},
                {"allocationsPerPlayFrame", stats["allocationsDuringPlay"].get<double>() / playFrames},
                {"levelReadyMs", stats["levelReadyMs"]},
                {"peakRssMb", stats["peakRssMb"]},
                {"avDriftMs", stats.value("avDriftMs", json())}};
    if (r.contains("runs") && !r["runs"].empty()) {
        const json& run = r["runs"].front();
        out["run"] = {{"finished", run["finished"]},
                      {"landings", run["landings"]},
                      {"score", run["score"]},
                      {"deaths", run["deaths"]},
                      {"loopsCompleted", run["loopsCompleted"]}};
    }
    return out;
}

constexpr const char* kUsage =
    "usage: level_scene_bench [--work DIR] [--content DIR]\n"
    "  --work DIR     folder for the runs' data, reports and logs (default: a fresh folder under /tmp)\n"
    "  --content DIR  a content folder (beat_*.json beside song_*.ogg, as `beatbound-content demo`\n"
    "                 or scripts/run.sh write it) whose longest song times the level start; without\n"
    "                 it the demo set is written into the work folder first\n"
    "  --help         show this help\n";

struct Options {
    fs::path work;
    fs::path content;
};

// False (the reason on stderr) on an unknown option or a missing value.
bool ParseOptions(int argc, char** argv, Options& o, bool& help) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            help = true;
            return true;
        }
        fs::path* value = arg == "--work" ? &o.work : arg == "--content" ? &o.content : nullptr;
        if (value == nullptr) {
            std::fprintf(stderr, "level_scene_bench: unknown option %s\n", argv[i]);
            return false;
        }
        if (i + 1 >= argc) {
            std::fprintf(stderr, "level_scene_bench: %s needs a folder\n", argv[i]);
            return false;
        }
        *value = argv[++i];
    }
    return true;
}

// The song of the folder whose last beat comes latest; seconds 0 when it has none.
Song LongestSong(const fs::path& folder) {
    Song longest;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string file = entry.path().filename().string();
        if (file.rfind("beat_", 0) != 0 || entry.path().extension() != ".json") continue;
        const double seconds = LastBeat(entry.path());
        const fs::path audio = folder / ("song_" + file.substr(5, file.size() - 10) + ".ogg");
        if (seconds > longest.seconds && fs::exists(audio)) longest = {audio, entry.path(), seconds};
    }
    return longest;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    bool help = false;
    if (!ParseOptions(argc, argv, options, help)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    if (help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    const fs::path work = !options.work.empty()
                              ? options.work
                              : fs::temp_directory_path() / ("level_scene_bench_" + std::to_string(getpid()));
    fs::create_directories(work);

    Song packaged{fs::path(BB_ASSETS_DIR) / "song_1000_default.ogg",
                  fs::path(BB_ASSETS_DIR) / "beat_1000_default.json"};
    packaged.seconds = LastBeat(packaged.beatMap);

    // The longest song of the content folder, for the level-ready time.
    fs::path content = options.content;
    if (content.empty()) {
        content = work / "demo";
        if (!Run(std::string("\"") + BB_CONTENT_TOOL_PATH + "\" demo \"" + content.string() + "\" > /dev/null")) {
            std::fprintf(stderr, "level_scene_bench: the demo set could not be written\n");
            return 1;
        }
    } else if (!fs::is_directory(content)) {
        std::fprintf(stderr, "level_scene_bench: no content folder %s\n", content.string().c_str());
        return 2;
    }
    const Song longest = LongestSong(content);

    json summary;
    summary["song"] = {{"beatMap", packaged.beatMap.filename().string()}, {"seconds", packaged.seconds}};
    summary["noRender"] = Play(work, "no-render", packaged, "--no-render");
    const fs::path idleScript = work / "idle-script.txt";
    std::ofstream(idleScript) << "# nothing to do: the driver only looks at the clock each frame\n";
    summary["noRenderIdleScript"] = Play(work, "no-render-idle-script", packaged,
                                         "--no-render --input-script \"" + idleScript.string() + "\"");
    summary["rendered"] = Play(work, "rendered", packaged, "--headless");
    if (longest.seconds > 0) {
        Song ready = longest;
        ready.seconds = 1;  // the level-ready time is taken before the first tap
        json r = Play(work, "level-ready", ready, "--no-render");
        summary["levelReady"] = {{"beatMap", longest.beatMap.filename().string()},
                                 {"songSeconds", longest.seconds},
                                 {"levelReadyMs", r.value("levelReadyMs", json())}};
    }
    const fs::path songs = work / "songs";  // apart from the reports, which are named after the runs
    fs::create_directories(songs);
    const Song tenMinutes = WriteEvenSong(songs, "ten-minutes", 600, 0.5);
    summary["tenMinuteSong"] = Play(work, "ten-minutes", tenMinutes, "--no-render");
    // Six seconds a loop at first; from the fifth loop on at twice the speed, 3 s each.
    const Song loop = WriteEvenSong(songs, "endless", 6, 0.5);
    summary["endlessLoops"] = Play(work, "endless", loop, "--no-render", 75, {{"user_song_star_900", 3}});
    // The same loops rendered: each loop's switch and the faster track drawn, with the driver in it.
    summary["endlessLoopsRendered"] = Play(work, "endless-rendered", loop, "--headless", 75,
                                           {{"user_song_star_900", 3}});
    std::printf("%s\n", summary.dump(2).c_str());
    return 0;
}
