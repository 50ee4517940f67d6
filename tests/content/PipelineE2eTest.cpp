// The content pipeline on the real game: a map made from a demo song plays to three stars, and a
// song added to a folder served by `beatbound-content serve` is listed and played by a game started
// against it. Runs headless on the virtual clock.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/WavFile.h"
#include "content/ClickAudio.h"
#include "content/TempFolder.h"
#include "content/ToolProcess.h"
#include "demo/DemoCatalogue.h"
#include "demo/GenreTemplate.h"
#include "demo/SongSynth.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Twenty seconds of the first demo song (one chorus) as a WAV file.
void WriteDemoSong(const fs::path& path) {
    const Demo::DemoSong& song = Demo::DemoSongs()[0];
    Demo::SongRecipe recipe;
    recipe.seed = song.Seed();
    recipe.genre = Demo::GenreIndex(song.genre);
    recipe.targetSeconds = 20;
    const Demo::RenderedSong rendered = Demo::SongSynth(recipe).Render();
    ASSERT_EQ(rendered.sampleRate, TestCommon::kWavRate);
    ASSERT_EQ(rendered.channels, 2);
    TestCommon::WriteStereoWav(path, rendered.samples);
}

struct Game {
    int exitCode = -1;
    json report;
    std::string log;
};

Game RunGame(const fs::path& root, const std::vector<std::string>& args) {
    const fs::path report = root / "report.json", log = root / "game.log";
    fs::remove(report);
    std::string command = std::string("BB_LOG_QUIET=0 SDL_AUDIODRIVER=dummy '") + BB_GAME_BINARY +
                          "' --no-render --seed 5 --report '" + report.string() + "'";
    for (const std::string& a : args) command += " '" + a + "'";
    command += " > '" + log.string() + "' 2>&1";
    Game game;
    const int status = std::system(command.c_str());
    game.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    game.log = ClickAudio::Slurp(log);
    game.report = json::parse(ClickAudio::Slurp(report), nullptr, false);
    return game;
}

// The content server, serving an empty folder unless given one, stopped with the test.
struct Served {
    TempFolder logs;
    ToolProcess::Running server;
    std::string address;
    explicit Served(const fs::path& folder) {
        server = ToolProcess::Start({"serve", folder.string(), "--port", "0"}, (logs.Path() / "serve.log").string());
        const auto colon = server.firstLine.rfind(':');
        if (colon != std::string::npos)
            address = "http://127.0.0.1:" + std::to_string(std::atoi(server.firstLine.c_str() + colon + 1)) + "/";
    }
    ~Served() { ToolProcess::Stop(server); }
};

TEST(PipelineE2eTest, AMapMadeFromADemoSongPlaysToThreeStars) {
    TempFolder folder;
    const fs::path audio = folder.Path() / "demo.wav", map = folder.Path() / "demo.json", data = folder.Path() / "data";
    WriteDemoSong(audio);
    const ToolProcess::Result made = ToolProcess::Run({"beatmap-from", audio.string(), map.string()});
    ASSERT_EQ(made.exitCode, 0) << made.err;
    fs::create_directories(data);
    fs::create_directories(folder.Path() / "nothing");
    Served served(folder.Path() / "nothing");
    ASSERT_FALSE(served.address.empty()) << served.server.firstLine;

    const Game game = RunGame(
        folder.Path(), {"--play", audio.string(), map.string(), "--autoplay", "perfect", "--data-dir", data.string(),
                        "--server", served.address, "--max-seconds", "40"});
    ASSERT_EQ(game.exitCode, 0) << game.log;
    ASSERT_TRUE(game.report.is_object()) << game.log;
    ASSERT_EQ(game.report["runs"].size(), 1u) << game.report.dump(2);
    const json& run = game.report["runs"][0];
    EXPECT_EQ(run["finished"], true);
    EXPECT_EQ(run["deaths"], 0);
    EXPECT_EQ(run["stars"], 3);
    EXPECT_EQ(run["perfects"], run["landings"]);
}

TEST(PipelineE2eTest, AnAddedSongIsListedAndPlayedByAGameStartedAgainstTheServedFolder) {
    TempFolder folder;
    const fs::path content = folder.Path() / "content", data = folder.Path() / "data",
                   audio = folder.Path() / "new.wav";
    fs::create_directories(content);
    fs::create_directories(data);
    WriteDemoSong(audio);
    const ToolProcess::Result added = ToolProcess::Run({"add-song", content.string(), audio.string(), "--name",
                                                        "Fresh Tide", "--artist", "Creator", "--genre", "Pop"});
    ASSERT_EQ(added.exitCode, 0) << added.err;
    Served served(content);
    ASSERT_FALSE(served.address.empty()) << served.server.firstLine;

    // The first start fetches the announced version and then the catalogue, which takes effect at
    // the next start; its fetch is real network time, so the start is repeated until it is stored.
    const fs::path stored = data / "config_list_song_1.0.0.txt";
    for (int attempt = 0; attempt < 5 && ClickAudio::Slurp(stored) != ClickAudio::Slurp(content / stored.filename());
         ++attempt) {
        const Game first = RunGame(folder.Path(),
                                   {"--data-dir", data.string(), "--server", served.address, "--max-seconds", "20"});
        ASSERT_EQ(first.exitCode, 0) << first.log;
    }
    ASSERT_EQ(ClickAudio::Slurp(stored), ClickAudio::Slurp(content / stored.filename()))
        << "the catalogue was downloaded";

    // The bot plays the packaged first song, goes home and taps the one song of the list it must download.
    const Game game = RunGame(folder.Path(), {"--data-dir", data.string(), "--server", served.address, "--autoplay",
                                              "perfect", "--max-seconds", "200"});
    ASSERT_EQ(game.exitCode, 0) << game.log;
    ASSERT_TRUE(game.report.is_object()) << game.log;
    bool played = false;
    for (const json& run : game.report["runs"]) {
        if (run.value("songId", -1) != 1) continue;
        played = true;
        EXPECT_EQ(run["finished"], true) << run.dump(2);
        EXPECT_EQ(run["stars"], 3) << run.dump(2);
    }
    EXPECT_TRUE(played) << game.report.dump(2);
    EXPECT_TRUE(fs::exists(data / "song_001_fresh_tide.wav")) << "the song's audio was downloaded";
    EXPECT_TRUE(fs::exists(data / "beat_001_fresh_tide.txt")) << "the song's map was downloaded";
}

}  // namespace
