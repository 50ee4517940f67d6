/*
 * Builds a throwaway folder, seeds the game's preferences, and runs the game binary as a child
 * process against a local content server. Songs, preferences and served files go to disk first,
 * because the child sees them only through paths and arguments; Play adds the song's paths and
 * hands over to Launch, which does the running. Launch blocks until the child ends, then gathers
 * exit code, peak memory, log and report into a Result. Folder and server live as long as the
 * GameRun, so several launches share one preference store.
 */
#include "e2e/GameRun.h"

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

#include "content/ContentServer.h"
#include "daily/RoundTripTime.h"
#include "platform/storage/PlayerPrefs.h"

namespace E2e {

namespace fs = std::filesystem;

// Defined here so that the header needs no server include; the destructor must stay in this file
// too, where the type is complete.
struct GameRun::Server {
    Tonvale::ContentTool::ContentServer server;
    explicit Server(const fs::path& folder) : server(folder) {}
};

namespace {

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Low byte first, as WAV requires: 48000 is 0xBB80 and goes out as 80 BB.
void Put16(std::string& out, uint16_t v) { out.append({static_cast<char>(v & 0xff), static_cast<char>(v >> 8)}); }
void Put32(std::string& out, uint32_t v) {
    Put16(out, static_cast<uint16_t>(v & 0xffff));
    Put16(out, static_cast<uint16_t>(v >> 16));
}

// A 48 kHz mono WAV with a short tick on every beat.
std::string Wav(const Song& song) {
    const int rate = 48000;
    const auto frames = static_cast<uint32_t>(song.seconds * rate);
    std::vector<int16_t> pcm(frames, 0);
    for (float beat : song.beats)
        for (int i = 0; i < rate / 20; ++i) {
            // A tick lasts 2400 samples, or 50 ms; one that starts near the end of the audio is
            // cut there.
            const size_t at = static_cast<size_t>(beat * rate) + static_cast<size_t>(i);
            if (at >= pcm.size()) break;
            const double t = static_cast<double>(i) / rate;
            // The 12000 peak stays inside the int16 range, and the decay leaves about 13% of it
            // when the tick stops.
            pcm[at] = static_cast<int16_t>(std::sin(6.2831853 * 880 * t) * std::exp(-t * 40) * 12000);
        }
    std::string out = "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 44 header bytes minus 8 is 36, plus two
    // bytes a sample.
    Put32(out, 36 + frames * 2);
    out += "WAVEfmt ";
    Put32(out, 16);
    Put16(out, 1);
    Put16(out, 1);
    Put32(out, rate);
    Put32(out, rate * 2);
    Put16(out, 2);
    Put16(out, 16);
    out += "data";
    Put32(out, frames * 2);
    // Samples are copied as they lie in memory, so this relies on a little-endian host.
    out.append(reinterpret_cast<const char*>(pcm.data()), pcm.size() * 2);
    return out;
}

}  // namespace

Song EvenSong(int id, int count, float gap, float first) {
    Song s;
    s.id = id;
    for (int i = 0; i < count; ++i) s.beats.push_back(first + gap * static_cast<float>(i));
    // Needs a count of at least 1, as back() has no value on an empty list. 24 beats 0.5 s apart
    // from 0.5 end at 12 s, giving 13 s of audio.
    s.seconds = s.beats.back() + 1.0f;
    return s;
}

GameRun::GameRun() {
    std::random_device random;
    root_ = fs::temp_directory_path() / ("bb-e2e-" + std::to_string(::getpid()) + "-" + std::to_string(random()));
    data_ = root_ / "data";
    served_ = root_ / "served";
    fs::create_directories(data_);
    fs::create_directories(served_);
    server_ = std::make_unique<Server>(served_);
    port_ = server_->server.Start(0);
    // Today's daily gift is taken, so its popup does not cover the menu of runs about other things.
    Engine::PlayerPrefs::Open(data_ / "prefs.db");
    const std::string now = Tonvale::FormatRoundTrip(std::chrono::system_clock::now());
    Engine::PlayerPrefs::SetInt("LastReward", 1);
    Engine::PlayerPrefs::SetString("LastRewardTime", now);
    Engine::PlayerPrefs::SetString("StartChainRewardTime", now);  // the chain's first day, claimed today
    Engine::PlayerPrefs::SetInt("STATE_OF_CHAIN_DAILY_REWARDS_0", 3);
    Engine::PlayerPrefs::Save();
    Engine::PlayerPrefs::Close();
}

// Deletes the same four keys the constructor wrote, so the two lists must stay in step. Call it
// before launching.
void GameRun::WaitingDailyGift() {
    Engine::PlayerPrefs::Open(data_ / "prefs.db");
    for (const char* key : {"LastReward", "LastRewardTime", "StartChainRewardTime", "STATE_OF_CHAIN_DAILY_REWARDS_0"})
        Engine::PlayerPrefs::DeleteKey(key);
    Engine::PlayerPrefs::Save();
    Engine::PlayerPrefs::Close();
}

GameRun::~GameRun() {
    // The server goes before the folder it serves; the error code keeps a failed cleanup from
    // throwing out of the destructor.
    server_.reset();
    std::error_code ignored;
    fs::remove_all(root_, ignored);
}

void GameRun::WriteSong(const Song& song) {
    // The temporary stream closes at the end of the statement, so the file is complete before any
    // launch.
    std::ofstream(root_ / "song.wav", std::ios::binary) << Wav(song);
    nlohmann::json nodes = nlohmann::json::array();
    for (size_t i = 0; i < song.beats.size(); ++i)
        nodes.push_back({{"Id", i}, {"Appear", song.beats[i]}, {"Duration", 0.1}, {"Note", 60}, {"isActive", true}});
    nlohmann::json map{
        {"Id", song.id}, {"Name", "E2E Song"}, {"Duration", song.seconds}, {"BPM", 120}, {"nodesEasy", nodes}};
    std::ofstream(root_ / "song.json", std::ios::binary) << map.dump();
}

void GameRun::SetPref(const std::string& key, int value) {
    Engine::PlayerPrefs::Open(data_ / "prefs.db");
    Engine::PlayerPrefs::SetInt(key, value);
    Engine::PlayerPrefs::Save();
    Engine::PlayerPrefs::Close();
}

void GameRun::SetPrefText(const std::string& key, const std::string& value) {
    Engine::PlayerPrefs::Open(data_ / "prefs.db");
    Engine::PlayerPrefs::SetString(key, value);
    Engine::PlayerPrefs::Save();
    Engine::PlayerPrefs::Close();
}

void GameRun::WriteServed(const std::string& name, const std::string& bytes) {
    const fs::path path = served_ / name;
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

fs::path GameRun::WriteFile(const std::string& name, const std::string& text) {
    const fs::path path = root_ / name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

Result GameRun::Play(const std::vector<std::string>& extra) {
    std::vector<std::string> args{"--play", (root_ / "song.wav").string(), (root_ / "song.json").string()};
    args.insert(args.end(), extra.begin(), extra.end());
    return Launch(args);
}

Result GameRun::Launch(const std::vector<std::string>& extra) {
    const fs::path report = root_ / "report.json", log = root_ / "log.txt";
    // Without this, a run that dies early would be judged by the previous launch's report.
    fs::remove(report);
    // The assertions read the game's console, so it must not be silenced by the suite's quiet setting.
    // exec: the shell becomes the game, so the peak size waited for is the game's own.
    std::string command = std::string("BB_LOG_QUIET=0 exec '") + BB_GAME_BINARY + "' --data-dir '" + data_.string() +
                          "' --server http://127.0.0.1:" + std::to_string(port_) + "/ --report '" + report.string() +
                          "' --seed 11";
    // Quotes keep spaces in one argument, as in "Main Menu"; an argument must not contain a single
    // quote itself.
    for (const std::string& e : extra) command += " '" + e + "'";
    command += " > '" + log.string() + "' 2>&1";
    Result r;
    const char* argv[] = {"/bin/sh", "-c", command.c_str(), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, "/bin/sh", nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0) return r;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return r;
    // A game killed by a signal has no exit status and reads as -1, like one that never started.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.peakKb = usage.ru_maxrss;
    r.log = ReadAll(log);
    const std::string text = ReadAll(report);
    // A missing or broken report becomes a discarded value instead of an exception, so is_object()
    // is false.
    r.report = nlohmann::json::parse(text, nullptr, false);
    return r;
}

}  // namespace E2e
