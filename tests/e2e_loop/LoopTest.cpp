// The whole loop on the real game, headless, against the local content server with a fresh data
// folder: first launch straight into the play scene with the packaged song, a miss, the continue
// watched, the revive, a second miss, the results (the tutorial's hint), home, the song list (the
// tutorial completes), a song that still has to be downloaded played to three stars, the results,
// the next song; then a second launch of the same folder goes to the menu with everything kept.
// The loop runs on the virtual clock without GPU work (the same world steps, culling included), so
// four minutes of game time take seconds; the second launch draws real frames offscreen. The
// demo songs are cut to half a minute each, which keeps them above the streaming threshold.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "content/ContentServer.h"
#include "platform/storage/PlayerPrefs.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

const fs::path kGame = fs::path(BB_BINARY_DIR) / "src/app/beatbound";
const fs::path kContentTool = fs::path(BB_BINARY_DIR) / "tools/content/beatbound-content";

// Runs a command line; its standard output and the exit code.
int RunCommand(const std::string& command, std::string* output = nullptr) {
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen((command + " 2>&1").c_str(), "r"), ::pclose);
    if (!pipe) return -1;
    std::string text;
    std::array<char, 4096> buffer{};
    while (size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe.get())) text.append(buffer.data(), n);
    const int status = ::pclose(pipe.release());
    if (output) *output = std::move(text);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Quote(const fs::path& p) { return "'" + p.string() + "'"; }

bool SameScene(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Every string of the report that names a scene, in document order.
void CollectScenes(const json& node, std::vector<std::string>& out) {
    static const std::array<const char*, 4> kScenes{"SplashScreen", "InGame", "Main Menu", "LoadingScreen"};
    if (node.is_string()) {
        const auto& s = node.get_ref<const std::string&>();
        for (const char* scene : kScenes)
            if (SameScene(s, scene)) out.push_back(scene);
    } else if (node.is_structured()) {
        for (const auto& child : node) CollectScenes(child, out);
    }
}

// Every object of the report that records a run (it has a score and deaths).
void CollectRuns(const json& node, std::vector<json>& out) {
    if (node.is_object() && node.contains("score") && node.contains("deaths")) out.push_back(node);
    if (node.is_structured())
        for (const auto& child : node) CollectRuns(child, out);
}

std::vector<std::string> WithoutOverlay(const std::vector<std::string>& scenes) {
    std::vector<std::string> out;
    for (const auto& s : scenes)
        if (s != "LoadingScreen" && (out.empty() || out.back() != s)) out.push_back(s);
    return out;
}

std::map<std::string, std::string> StoredValues(const fs::path& database) {
    std::map<std::string, std::string> values;
    if (!Engine::PlayerPrefs::Open(database)) return values;
    for (const auto& e : Engine::PlayerPrefs::AllEntries())
        values[e.key] = e.kind == Engine::PlayerPrefs::Entry::Kind::Int     ? std::to_string(e.intValue)
                        : e.kind == Engine::PlayerPrefs::Entry::Kind::Float ? std::to_string(e.floatValue)
                                                                            : e.text;
    Engine::PlayerPrefs::Close();
    return values;
}

class LoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() /
                ("bb-loop-" + std::to_string(::getpid()) + "-" + std::to_string(std::random_device{}()));
        fs::create_directories(root_);
    }
    void TearDown() override {
        if (server_) server_->Stop();
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }
    // Serves the demo set (every song `seconds` long) and returns its address.
    std::string ServeDemo(int seconds = 30) {
        const fs::path content = root_ / "content";
        std::string out;
        EXPECT_EQ(
            RunCommand(Quote(kContentTool) + " demo " + Quote(content) + " --seconds " + std::to_string(seconds), &out),
            0)
            << out;
        server_ = std::make_unique<Tonvale::ContentTool::ContentServer>(content);
        const int port = server_->Start(0);
        EXPECT_GT(port, 0);
        return "http://127.0.0.1:" + std::to_string(port) + "/";
    }

    // The first launch of a fresh folder, played through the whole loop; checks what it must show
    // and returns the values it stored.
    std::map<std::string, std::string> PlayFirstLaunch(const std::string& server, const fs::path& data,
                                                       const std::string& extra = "") {
        fs::create_directories(data);
        const fs::path report = data.parent_path() / (data.filename().string() + "-first.json");
        std::string out;
        EXPECT_EQ(RunCommand("BB_LOG_QUIET=1 " + Quote(kGame) + " --no-render --data-dir " + Quote(data) +
                                 " --server " + server + " --autoplay miss:20 --autoplay-continue watch" +
                                 " --max-seconds 240 --report " + Quote(report) + extra,
                             &out),
                  0)
            << out;
        std::ifstream reportFile(report);
        EXPECT_TRUE(reportFile) << "no report written";
        const json first = json::parse(reportFile, nullptr, false);
        EXPECT_FALSE(first.is_discarded()) << "the report is not JSON";
        if (first.is_discarded()) return {};

        const std::vector<std::string> scenes = WithoutOverlay([&] {
            std::vector<std::string> s;
            CollectScenes(first, s);
            return s;
        }());
        EXPECT_GE(scenes.size(), 4u);
        if (scenes.size() < 4) return {};
        EXPECT_EQ(scenes[0], "SplashScreen");
        EXPECT_EQ(scenes[1], "InGame") << "the first launch goes straight into play";
        EXPECT_EQ(scenes[2], "Main Menu") << "home from the results";
        EXPECT_EQ(scenes[3], "InGame") << "a song from the list";

        std::vector<json> runs;
        CollectRuns(first, runs);
        EXPECT_GE(runs.size(), 3u) << "the packaged song, a song from the list, the next song";
        if (runs.size() < 3) return {};
        EXPECT_EQ(runs[0].value("deaths", 0), 2) << "missed, continued after the ad, missed again";
        EXPECT_EQ(runs[0].value("landings", 0), 40) << "miss:20 lands twenty tiles in each ball life";
        EXPECT_TRUE(runs[0].value("finished", false)) << "the miss run reached the results";
        // The data folder was fresh: any song but the packaged one had to be downloaded.
        EXPECT_NE(runs[1].value("songId", -1), runs[0].value("songId", -1)) << "a song from the list";
        EXPECT_TRUE(runs[1].value("finished", false));
        EXPECT_EQ(runs[1].value("stars", 0), 3) << "the song from the list played to three stars";
        EXPECT_NE(runs[2].value("songId", -1), runs[1].value("songId", -1)) << "the next song from the results";

        const auto stored = StoredValues(data / "prefs.db");
        EXPECT_FALSE(stored.empty());
        auto get = [&](const std::string& key) { return stored.contains(key) ? stored.at(key) : std::string(); };
        EXPECT_EQ(get("COMPLETED_TUTORIAL"), "True");
        EXPECT_EQ(get("IS_1st_PLAYGAME"), "False");
        // Stored at the results. Every run but the last was left through its results; the time limit
        // may cut the last one anywhere, even while its results fade in before the stars are stored.
        for (size_t i = 0; i + 1 < runs.size(); ++i) {
            const json& run = runs[i];
            const int id = run.value("songId", -1);
            if (id < 0) continue;
            EXPECT_TRUE(run.value("finished", false)) << id;
            EXPECT_GE(std::stoi("0" + get("user_song_best_score_" + std::to_string(id))), run.value("score", 0)) << id;
            EXPECT_GE(std::stoi("0" + get("user_song_star_" + std::to_string(id))), run.value("stars", 0)) << id;
        }
        return stored;
    }

    fs::path root_;
    std::unique_ptr<Tonvale::ContentTool::ContentServer> server_;
};

TEST_F(LoopTest, FromFirstLaunchToResultsAndBack) {
    ASSERT_TRUE(fs::exists(kGame) && fs::exists(kContentTool))
        << "the game and the content tool are built with the test";
    const std::string server = ServeDemo();
    const fs::path data = root_ / "data";
    const auto stored = PlayFirstLaunch(server, data);
    ASSERT_FALSE(stored.empty());
    std::string out;

    // Second launch of the same folder: straight to the menu, every stored value kept.
    const fs::path again = root_ / "second.json";
    ASSERT_EQ(RunCommand("BB_LOG_QUIET=1 " + Quote(kGame) + " --headless --data-dir " + Quote(data) + " --server " +
                             server + " --max-seconds 15 --report " + Quote(again),
                         &out),
              0)
        << out;
    std::ifstream againFile(again);
    const json second = json::parse(againFile, nullptr, false);
    ASSERT_FALSE(second.is_discarded());
    std::vector<std::string> secondScenes;
    CollectScenes(second, secondScenes);
    secondScenes = WithoutOverlay(secondScenes);
    ASSERT_GE(secondScenes.size(), 2u);
    EXPECT_EQ(secondScenes[1], "Main Menu");
    const auto kept = StoredValues(data / "prefs.db");
    for (const auto& [key, value] : stored) {
        if (key.starts_with("user_song_") || key.starts_with("User_") || key == "COMPLETED_TUTORIAL" ||
            key == "IS_1st_PLAYGAME") {
            EXPECT_EQ(kept.contains(key) ? kept.at(key) : "<gone>", value) << key;
        }
    }
}

// Class-wide events call their handlers in other orders than they subscribed in: the loop must
// not notice (the content server given on the command line, the catalogue, the tutorial, the
// results and the store are all wired explicitly).
TEST_F(LoopTest, TheLoopDoesNotDependOnTheOrderHandlersSubscribedIn) {
    ASSERT_TRUE(fs::exists(kGame) && fs::exists(kContentTool));
    const std::string server = ServeDemo();
    for (const char* seed : {"7", "40503"}) {
        SCOPED_TRACE(std::string("--shuffle-events ") + seed);
        EXPECT_FALSE(
            PlayFirstLaunch(server, root_ / ("data-" + std::string(seed)), std::string(" --shuffle-events ") + seed)
                .empty());
    }
}

// What of a report only the wall clock decides, taken out so two runs can be compared whole:
// every "time" (game time that includes waits on the network and on loading workers), "stats"
// (frame costs, frame and allocation counts, memory), the quality steps' wall seconds, the install
// and quest-draw instants and the day number the daily gift reads off the clock. The data folder's
// path is replaced by a marker, and events (which the network's answers interleave) are compared
// as a sorted list.
json Comparable(json report, const fs::path& data) {
    report.erase("stats");
    for (auto& step : report["quality"]["steps"]) step.erase("wallSeconds");
    for (const char* list : {"events", "notices", "popups", "loading"})
        for (auto& entry : report[list]) entry.erase("time");
    for (auto& event : report["events"]) {
        std::string name = event.value("name", "");
        for (size_t at; (at = name.find(data.string())) != std::string::npos;)
            name.replace(at, data.string().size(), "DATA");
        event["name"] = name;
    }
    std::sort(report["events"].begin(), report["events"].end());
    for (const char* key : {"INSTALLDATE", "Nox_DailyQuest_LastTime_GetQuest", "DailyGift_AutoOpenDay"})
        report["prefs"].erase(key);
    return report;
}

// A determinism test on the whole game: two starts with the same seed, fresh folders and the
// same bot play the same loop (the packaged song with a miss and a continue, home, a downloaded
// song to three stars) and agree on everything the report holds, stored preferences included;
// another seed draws other daily quests.
TEST_F(LoopTest, TheSameSeedPlaysTheSameLoop) {
    ASSERT_TRUE(fs::exists(kGame) && fs::exists(kContentTool))
        << "the game and the content tool are built with the test";
    const std::string server = ServeDemo(20);
    ASSERT_FALSE(HasFailure());
    // The run ends at a fixed point of the flow, whatever the network's timing: a few seconds into
    // the downloaded song's results, once its stars are stored.
    const fs::path script = root_ / "end.txt";
    std::ofstream(script) << "0  wait-ui Tab Music/Scroll View/Content/Top_Music/Card/Play 200\n"
                             "+0 wait-ui PopupGameOver/Panel/Leaderboard 200\n"
                             "+3 wait-ui PopupGameOver/Panel/Leaderboard 5\n";
    auto run = [&](const std::string& name, int seed, json& report) {
        const fs::path data = root_ / name, path = root_ / (name + ".json");
        fs::create_directories(data);
        std::string out;
        ASSERT_EQ(RunCommand("BB_LOG_QUIET=1 " + Quote(kGame) + " --no-render --fixed-dt 0.0166666667 --seed " +
                                 std::to_string(seed) + " --data-dir " + Quote(data) + " --server " + server +
                                 " --autoplay miss:20 --autoplay-continue watch --input-script " + Quote(script) +
                                 " --report " + Quote(path),
                             &out),
                  0)
            << out;
        std::ifstream file(path);
        report = json::parse(file, nullptr, false);
        ASSERT_FALSE(report.is_discarded()) << name;
        report = Comparable(std::move(report), data);
    };
    json first, second, other;
    run("first", 1234, first);
    run("second", 1234, second);
    run("other", 99, other);
    if (HasFailure()) return;

    std::vector<json> runs;
    CollectRuns(first, runs);
    ASSERT_EQ(runs.size(), 2u) << "the packaged song and the downloaded one";
    EXPECT_EQ(runs[1].value("stars", 0), 3);
    ASSERT_TRUE(first["prefs"].contains("Nox_DailyQuest_Data_Current_0")) << "the day's quests were drawn";
    EXPECT_EQ(first["prefs"], second["prefs"]);
    EXPECT_EQ(first, second) << "same seed, same report";
    auto quests = [](const json& report) {
        json q = json::array();
        for (const auto& [key, value] : report["prefs"].items())
            if (key.starts_with("Nox_DailyQuest_Data_Current_")) q.push_back(value);
        return q;
    };
    EXPECT_NE(quests(first), quests(other)) << "the quests are drawn from the seed";
}

}  // namespace
