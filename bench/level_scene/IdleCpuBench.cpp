// CPU a still screen costs against play, per wall minute, from /proc: the game runs offscreen on
// the steady clock (`--headless --realtime`, as with a display) and, after it has settled, its
// user + system time over a measured span of wall time is read from /proc/PID/stat.
//   menuStill: the main menu of a returning player (a first start goes straight into the first
//     song), standing still but for the playing song's spinning disc;
//   paused: the play scene of the packaged song behind its tap-to-play overlay (the overlay a
//     pause shows), standing still;
//   playing: the same song played by the bot.
// Prints one JSON summary with each case's CPU seconds per wall minute and the two ratios.
// Not a Google Benchmark binary: it has options of its own (--help lists them).
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "level_scene/BenchOptions.h"
#include "platform/storage/PlayerPrefs.h"

extern char** environ;

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr const char* kUsage =
    "usage: idle_cpu_bench [--settle S] [--measure S] [--cpus LIST] [--work DIR]\n"
    "  --settle S   wall seconds after the start before measuring (default 8)\n"
    "  --measure S  wall seconds measured (default 30)\n"
    "  --cpus LIST  taskset CPU list the game runs on (default: not pinned)\n"
    "  --work DIR   folder for the runs' data and logs (default: a fresh folder under /tmp)\n";

// utime + stime of a process in seconds; -1 when it cannot be read.
double CpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t close = text.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    long long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14) utime = std::atoll(field.c_str());
        if (i == 15) stime = std::atoll(field.c_str());
    }
    return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

json Measure(const std::string& name, const std::vector<std::string>& args, const fs::path& work, double settle,
             double measure, const std::string& cpus) {
    std::vector<std::string> full;
    if (!cpus.empty()) full = {"taskset", "-c", cpus};
    full.push_back(BB_GAME_PATH);
    for (const std::string& a : args) full.push_back(a);
    const fs::path data = work / (name + "-data");
    fs::remove_all(data);
    fs::create_directories(data);
    Engine::PlayerPrefs::Open(data / "prefs.db");
    Engine::PlayerPrefs::SetString("IS_1st_PLAYGAME", "False");
    Engine::PlayerPrefs::Save();
    Engine::PlayerPrefs::Close();
    for (const std::string& a : {std::string("--headless"), std::string("--realtime"), std::string("--data-dir"),
                                 data.string(), std::string("--max-seconds"), std::to_string(settle + measure + 30)})
        full.push_back(a);
    std::vector<char*> argv;
    argv.reserve(full.size() + 1);
    for (std::string& a : full) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::string line;
    for (const std::string& a : full) line += a + " ";
    std::fprintf(stderr, "$ %s\n", line.c_str());
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    const std::string log = (work / (name + ".log")).string();
    posix_spawn_file_actions_addopen(&files, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0) return {{"error", "cannot start the game"}};
    // With taskset the game is taskset's child after exec: the same process id.
    std::this_thread::sleep_for(std::chrono::duration<double>(settle));
    const double before = CpuSeconds(pid);
    const auto t0 = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(measure));
    const double after = CpuSeconds(pid);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    if (before < 0 || after < 0) return {{"error", "the game ended before the measure (see " + log + ")"}};
    return {{"cpuSeconds", after - before},
            {"wallSeconds", wall},
            {"cpuSecondsPerWallMinute", (after - before) / wall * 60}};
}

}  // namespace

int main(int argc, char** argv) {
    double settle = 8, measure = 30;
    std::string cpus;
    fs::path work;
    const int exit = ReadBenchOptions(argc, argv, kUsage, work, [&](std::string_view name, const char* v) {
        if (name == "--settle")
            settle = std::atof(v);
        else if (name == "--measure")
            measure = std::atof(v);
        else if (name == "--cpus")
            cpus = v;
        else
            return false;
        return true;
    });
    if (exit >= 0) return exit;
    work = BenchWorkFolder(work, "idle_cpu_bench");
    const std::string assets = BB_ASSETS_DIR;
    const std::vector<std::string> song = {"--play", assets + "/song_1000_default.ogg",
                                           assets + "/beat_1000_default.json"};
    json summary;
    summary["menuStill"] = Measure("menu-still", {}, work, settle, measure, cpus);
    summary["paused"] = Measure("paused", song, work, settle, measure, cpus);
    std::vector<std::string> play = song;
    play.insert(play.end(), {"--autoplay", "perfect"});
    summary["playing"] = Measure("playing", play, work, settle, measure, cpus);
    const auto per = [&](const char* k) { return summary[k].value("cpuSecondsPerWallMinute", 0.0); };
    if (per("playing") > 0) {
        summary["menuStillOverPlaying"] = per("menuStill") / per("playing");
        summary["pausedOverPlaying"] = per("paused") / per("playing");
    }
    std::printf("%s\n", summary.dump(2).c_str());
    return 0;
}
