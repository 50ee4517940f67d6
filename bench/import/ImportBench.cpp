// A player's song made into a beat map: the analysis's time per minute of audio on one core (the
// worker's thread), and the game's frame time while an import runs on the worker beside the menu,
// against the same run without one. Prints JSON.
// Usage: import_bench [WORK_DIR] (default: a fresh folder under /tmp)
#include <sndfile.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "analysis/AnalysisWorker.h"
#include "daily/RoundTripTime.h"
#include "platform/storage/PlayerPrefs.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1.0e9;
}

// The tree's demo song looped to `minutes` of 44.1 kHz stereo WAV, as a player's file would be.
fs::path LoopedSong(const fs::path& work, int minutes) {
    SF_INFO in{};
    SNDFILE* source = sf_open(BB_TREE_SONG, SFM_READ, &in);
    if (!source) return {};
    std::vector<float> samples(static_cast<size_t>(in.frames * in.channels));
    sf_readf_float(source, samples.data(), in.frames);
    sf_close(source);
    fs::path to = work / ("song-" + std::to_string(minutes) + "min.wav");
    SF_INFO out{};
    out.samplerate = 44100;
    out.channels = 2;
    out.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* target = sf_open(to.c_str(), SFM_WRITE, &out);
    // The 22 kHz mono source doubled in rate and channels.
    std::vector<float> stereo(samples.size() * 4);
    for (size_t i = 0; i < samples.size(); ++i)
        for (size_t k = 0; k < 4; ++k) stereo[i * 4 + k] = samples[i];
    const double sourceSeconds = static_cast<double>(in.frames) / in.samplerate;
    for (double written = 0; written < minutes * 60.0; written += sourceSeconds)
        sf_writef_float(target, stereo.data(), in.frames * 2);
    sf_close(target);
    return to;
}

json AnalysisTime(const fs::path& song) {
    // On this thread alone: the figure is one core's work, whatever else the machine runs.
    Analysis::AnalysisWorker::Control control;
    Analysis::MapProblem problem = Analysis::MapProblem::None;
    std::string error;
    const double start = ThreadCpuSeconds();
    const auto made = Analysis::MakeBeatMap(song.string(), {1, "bench", ""}, control, 0, 1, problem, error);
    const double cpu = ThreadCpuSeconds() - start;
    if (!made) return {{"error", error}};
    const double minutes = made->seconds / 60.0;
    return {{"audioMinutes", minutes}, {"cpuSeconds", cpu}, {"cpuSecondsPerAudioMinute", cpu / minutes}};
}

json ReadJson(const fs::path& path) {
    std::ifstream in(path);
    return in ? json::parse(in, nullptr, false) : json();
}

// The game headless on the menu's "My songs": with `song`, it is dropped and the run ends once it
// is listed; without, the run lasts `seconds` of its clock. The run's main-thread frame CPU times.
json MenuFrames(const fs::path& work, const std::string& name, const fs::path& song, double seconds) {
    const fs::path data = work / (name + "-data"), report = work / (name + ".json"), log = work / (name + ".log");
    const fs::path script = work / (name + ".txt");
    fs::remove_all(data);
    fs::create_directories(data);
    {
        std::ofstream out(script);
        out << "0 wait-ui Main Menu/Tab Bar 60\n+0.5 tap-ui Genre Container/My songs\n";
        if (song.empty())
            out << "+" << seconds << " dump-ui " << (work / (name + "-ui.json")).string() << "\n";
        else
            out << "+0 drop " << song.string() << "\n+0 wait-ui UI_Song_Item[0]/Body/Remove 600\n";
    }
    // A returning player: straight to the menu.
    std::string command = std::string("'") + BB_GAME_PATH + "' --headless --fixed-dt 0.0166667 --data-dir '" +
                          data.string() + "' --server http://127.0.0.1:9/ --input-script '" + script.string() +
                          "' --report '" + report.string() + "' > '" + log.string() + "' 2>&1";
    Engine::PlayerPrefs::Open(data / "prefs.db");
    Engine::PlayerPrefs::SetString("IS_1st_PLAYGAME", "False");
    // Today's daily gift is taken, so its popup does not cover the menu.
    const std::string now = Tonvale::FormatRoundTrip(std::chrono::system_clock::now());
    Engine::PlayerPrefs::SetInt("LastReward", 1);
    Engine::PlayerPrefs::SetString("LastRewardTime", now);
    Engine::PlayerPrefs::SetString("StartChainRewardTime", now);
    Engine::PlayerPrefs::SetInt("STATE_OF_CHAIN_DAILY_REWARDS_0", 3);
    Engine::PlayerPrefs::Save();
    Engine::PlayerPrefs::Close();
    if (std::system(command.c_str()) != 0) return {{"error", "the game failed; see " + log.string()}};
    const json r = ReadJson(report);
    if (!r.is_object()) return {{"error", "no report"}};
    json out = r["stats"]["frameCpuMs"];
    out["frames"] = r["stats"]["frames"];
    out["songStored"] = fs::exists(data / "own" / "900000000" / "song.json");
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    const fs::path work = argc > 1 ? fs::path(argv[1])
                                   : fs::temp_directory_path() / ("bb-import-bench-" + std::to_string(getpid()));
    fs::create_directories(work);
    json result;
    for (int minutes : {1, 5}) {
        const fs::path song = LoopedSong(work, minutes);
        result["analysis"][std::to_string(minutes) + "min"] = AnalysisTime(song);
    }
    // The menu with a five-minute song analysed beside it, against the menu alone.
    const fs::path song = work / "song-5min.wav";
    result["menu"]["importing"] = MenuFrames(work, "importing", song, 0);
    // As many frames of the menu without an import.
    const double seconds = result["menu"]["importing"].value("frames", 600) / 60.0;
    result["menu"]["alone"] = MenuFrames(work, "alone", {}, seconds);
    std::printf("%s\n", result.dump(2).c_str());
    return 0;
}
