// Starves the game of CPU in the middle of a rendered song and shows the quality step at work: the
// game runs offscreen with `--quality auto` pinned to one CPU; a few seconds in, spinning processes
// pinned to the same CPU take most of it for a while, then stop. The run report's quality steps
// must show a step dropped while starved and full quality again at the end. Prints one JSON
// summary; exits 1 when the step was not shown dropped and recovered.
// Not a Google Benchmark binary: it has options of its own (--help lists them).
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "level_scene/BenchOptions.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr const char* kUsage =
    "usage: quality_step_bench [--cpu N] [--hogs K] [--starve-at S] [--starve-for S] [--work DIR]\n"
    "  --cpu N         the CPU the game and the spinning processes share (default: the last one allowed)\n"
    "  --hogs K        spinning processes while starved (default 3: the game keeps about a quarter)\n"
    "  --starve-at S   wall seconds after the start the starving begins (default 4)\n"
    "  --starve-for S  wall seconds it lasts (default 10)\n"
    "  --work DIR      folder for the run's data, report and log (default: a fresh folder under /tmp)\n";

int LastAllowedCpu() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0) return 0;
    int last = 0;
    for (int i = 0; i < CPU_SETSIZE; ++i)
        if (CPU_ISSET(i, &set)) last = i;
    return last;
}

pid_t StartHog(int cpu) {
    const pid_t pid = fork();
    if (pid != 0) return pid;
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(cpu, &set);
    sched_setaffinity(0, sizeof set, &set);
    volatile unsigned long spin = 0;
    for (;;) spin = spin + 1;
}

}  // namespace

int main(int argc, char** argv) {
    int cpu = LastAllowedCpu(), hogs = 3;
    double starveAt = 4, starveFor = 10;
    fs::path work;
    const int exit = ReadBenchOptions(argc, argv, kUsage, work, [&](std::string_view name, const char* v) {
        if (name == "--cpu")
            cpu = std::atoi(v);
        else if (name == "--hogs")
            hogs = std::atoi(v);
        else if (name == "--starve-at")
            starveAt = std::atof(v);
        else if (name == "--starve-for")
            starveFor = std::atof(v);
        else
            return false;
        return true;
    });
    if (exit >= 0) return exit;
    work = BenchWorkFolder(work, "quality_step_bench");
    const fs::path report = work / "report.json", data = work / "data";
    fs::remove_all(data);
    const std::string assets = BB_ASSETS_DIR;
    const std::string command = "taskset -c " + std::to_string(cpu) + " \"" + BB_GAME_PATH +
                                "\" --headless --quality auto --size 540x960 --play \"" + assets +
                                "/song_1000_default.ogg\" \"" + assets +
                                "/beat_1000_default.json\" --autoplay perfect --max-seconds 55 --data-dir \"" +
                                data.string() + "\" --report \"" + report.string() + "\" > \"" +
                                (work / "run.log").string() + "\" 2>&1";
    std::fprintf(stderr, "$ %s\n", command.c_str());
    int gameStatus = -1;
    std::thread game([&] { gameStatus = std::system(command.c_str()); });
    const auto start = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(starveAt));
    std::vector<pid_t> pids;
    pids.reserve(static_cast<size_t>(hogs));
    for (int i = 0; i < hogs; ++i) pids.push_back(StartHog(cpu));
    std::this_thread::sleep_for(std::chrono::duration<double>(starveFor));
    for (pid_t pid : pids) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    game.join();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    std::ifstream in(report);
    const json r = in ? json::parse(in, nullptr, false) : json();
    if (gameStatus != 0 || !r.is_object() || !r.contains("quality")) {
        std::fprintf(stderr, "quality_step_bench: the game failed or wrote no report (see %s)\n",
                     (work / "run.log").string().c_str());
        return 1;
    }
    const json& steps = r["quality"]["steps"];
    int lowest = 0;  // the highest step number reached: the lowest quality
    bool droppedWhileStarved = false;
    for (const json& s : steps) {
        const int level = s.value("level", 0);
        const double at = s.value("wallSeconds", 0.0);
        lowest = std::max(lowest, level);
        if (level > 0 && at >= starveAt && at <= starveAt + starveFor + 1) droppedWhileStarved = true;
    }
    const int final = r["quality"].value("level", -1);
    const bool shown = droppedWhileStarved && final == 0;
    const json summary = {{"cpu", cpu},
                          {"hogs", hogs},
                          {"starvedWallSeconds", {starveAt, starveAt + starveFor}},
                          {"wallSeconds", wall},
                          {"steps", steps},
                          {"lowestQualityStep", lowest},
                          {"finalLevel", final},
                          {"droppedAndRecovered", shown},
                          {"playFrameMs", r["stats"]["playFrameMs"]},
                          {"frameCpuMs", r["stats"]["frameCpuMs"]}};
    std::printf("%s\n", summary.dump(2).c_str());
    return shown ? 0 : 1;
}
