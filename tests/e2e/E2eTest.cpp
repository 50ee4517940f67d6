// The whole game, headless, on short generated songs: autoplay perfect, good and a miss, endless
// mode after a stored three-star result, a lost focus, a screenshot of the play scene, and a UI
// dump checked against the screenshot of the same step.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>

// gcc 12 reports std::regex internals as maybe-uninitialized under the sanitizers (a false positive).
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <regex>

#include "e2e/GameRun.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wpedantic"
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace E2e {
namespace {

constexpr int kSongId = 3;

int PerfectScore(int landings) {
    int score = 0;
    for (int c = 1; c <= landings; ++c) score += 100 + 20 * (c - 1);
    return score;
}

std::string BestScoreKey() { return "user_song_best_score_" + std::to_string(kSongId); }
std::string StarsKey() { return "user_song_star_" + std::to_string(kSongId); }

size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

const nlohmann::json& OnlyRun(const Result& r) {
    EXPECT_EQ(r.exitCode, 0) << r.log;
    EXPECT_TRUE(r.report.is_object()) << r.log;
    EXPECT_EQ(r.report["runs"].size(), 1u) << r.report.dump(2);
    return r.report["runs"][0];
}

TEST(E2eTest, AutoplayPerfectScoresEveryLandingWithTheComboAndFinishesOnce) {
    GameRun run;
    const Song song = EvenSong(kSongId, 12, 0.5f);
    run.WriteSong(song);
    const Result r = run.Play({"--no-render", "--autoplay", "perfect", "--max-seconds", "13"});
    const nlohmann::json& s = OnlyRun(r);
    const int landings = static_cast<int>(song.beats.size()) - 1;  // the first tile scores nothing
    EXPECT_EQ(s["songId"], kSongId);
    EXPECT_EQ(s["landings"], landings);
    EXPECT_EQ(s["perfects"], landings);
    EXPECT_EQ(s["score"], PerfectScore(landings));
    EXPECT_EQ(s["stars"], 3);
    EXPECT_EQ(s["progressPercent"], 100);
    EXPECT_EQ(s["finished"], true);
    EXPECT_EQ(s["deaths"], 0);
    EXPECT_EQ(s["runCoins"], landings / 10);
    // The results popup stored the song's best result.
    EXPECT_EQ(r.report["prefs"][BestScoreKey()], PerfectScore(landings)) << r.report["prefs"].dump(2);
    EXPECT_EQ(r.report["prefs"][StarsKey()], 3);
    EXPECT_EQ(r.report["prefs"]["COUNT_GAME_TO_GEN_GEM"], 2);
    EXPECT_EQ(r.report["scenes"][0], "InGame");
    for (const char* key : {"frames", "frameCpuMs", "allocationsDuringPlay", "levelReadyMs", "peakRssMb", "avDriftMs"})
        EXPECT_TRUE(r.report["stats"].contains(key)) << key;
    EXPECT_EQ(r.report["stats"]["allocationsDuringPlay"], 0) << "a steady frame of play allocates nothing";
    // The track follows the music: on the virtual device the play clock is the audio position.
    EXPECT_GT(r.report["stats"]["avDriftMs"]["samples"], 300);
    EXPECT_LE(r.report["stats"]["avDriftMs"]["max"].get<double>(), 2.0);
}

TEST(E2eTest, AutoplayGoodScoresFiftyPerLanding) {
    GameRun run;
    const Song song = EvenSong(kSongId, 10, 0.5f);
    run.WriteSong(song);
    const Result r = run.Play({"--no-render", "--autoplay", "good", "--max-seconds", "11"});
    const nlohmann::json& s = OnlyRun(r);
    const int landings = static_cast<int>(song.beats.size()) - 1;
    EXPECT_EQ(s["landings"], landings);
    EXPECT_EQ(s["perfects"], 0);
    EXPECT_EQ(s["score"], 50 * landings);
    EXPECT_EQ(s["finished"], true);
}

TEST(E2eTest, AMissEndsTheBallWithProgressAndStarsFromTheClock) {
    GameRun run;
    const Song song = EvenSong(kSongId, 13, 0.5f);  // the song is 6 s long (last beat)
    run.WriteSong(song);
    const Result r = run.Play(
        {"--no-render", "--autoplay", "miss:4", "--autoplay-continue", "decline", "--max-seconds", "10"});
    const nlohmann::json& s = OnlyRun(r);
    EXPECT_EQ(s["landings"], 4);
    EXPECT_EQ(s["score"], PerfectScore(4));
    EXPECT_EQ(s["deaths"], 1);
    EXPECT_EQ(s["finished"], true);
    // The ball leaves the track after the fifth tile (2.5 s) and falls below the track within a beat.
    const int progress = s["progressPercent"];
    EXPECT_GE(progress, 41);
    EXPECT_LE(progress, 60);
    EXPECT_EQ(s["stars"], 1);
    // The bot said no thanks on the continue offer; the results popup stored the failed run.
    EXPECT_EQ(Count(r.log, "[Autopilot] continue: no thanks"), 1u) << r.log;
    EXPECT_EQ(r.report["prefs"][BestScoreKey()], PerfectScore(4)) << r.report["prefs"].dump(2);
    EXPECT_EQ(r.report["prefs"][StarsKey()], 1);
}

TEST(E2eTest, EndlessModeLoopsFasterUpToTwiceTheSpeedAndCrossFadesTheMusic) {
    GameRun run;
    const Song song = EvenSong(kSongId, 6, 0.4f);  // one loop is 2.5 s of song time
    run.WriteSong(song);
    run.SetPref("user_song_star_" + std::to_string(kSongId), 3);
    const Result r = run.Play({"--no-render", "--autoplay", "perfect", "--max-seconds", "16"});
    const nlohmann::json& s = OnlyRun(r);
    EXPECT_EQ(s["endless"], true);
    EXPECT_GE(s["loopsCompleted"], 6) << r.log;
    EXPECT_FLOAT_EQ(s["speedFactor"].get<float>(), 2.0f);
    EXPECT_EQ(s["deaths"], 0);
    EXPECT_EQ(r.report["stats"]["allocationsDuringPlay"], 0) << "a loop's switch allocates nothing";
    std::regex line(R"(\[App\] loop (\d+) speed ([0-9.]+) music source ([AB]))");
    std::vector<std::string> speeds, sources;
    for (auto it = std::sregex_iterator(r.log.begin(), r.log.end(), line); it != std::sregex_iterator(); ++it) {
        speeds.push_back((*it)[2]);
        sources.push_back((*it)[3]);
    }
    ASSERT_GE(speeds.size(), 6u) << r.log;
    const std::vector<std::string> expected{"1.2", "1.4", "1.6", "1.8", "2.0", "2.0"};
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(speeds[i], expected[i]) << i;
    // Each loop goes on with the other source: the two cross-fade.
    for (size_t i = 1; i < sources.size(); ++i) EXPECT_NE(sources[i], sources[i - 1]) << i;
}

TEST(E2eTest, LosingFocusPausesAndTheNextTapResumesFromTheSamePlace) {
    GameRun run;
    const Song song = EvenSong(kSongId, 12, 0.5f);
    run.WriteSong(song);
    const Result r = run.Play({"--no-render", "--autoplay", "perfect", "--max-seconds", "14", "--lose-focus-at", "3"});
    const nlohmann::json& s = OnlyRun(r);
    std::smatch lost, resumed;
    ASSERT_TRUE(std::regex_search(r.log, lost, std::regex(R"(focus lost at song time ([0-9.]+))"))) << r.log;
    ASSERT_TRUE(std::regex_search(r.log, resumed, std::regex(R"(resumed at song time ([0-9.]+))"))) << r.log;
    EXPECT_GT(std::stod(lost[1]), 1.0);
    EXPECT_EQ(lost[1], resumed[1]);
    // Nothing was skipped: every tile landed dead centre, the run finished.
    const int landings = static_cast<int>(song.beats.size()) - 1;
    EXPECT_EQ(s["landings"], landings);
    EXPECT_EQ(s["score"], PerfectScore(landings));
    EXPECT_EQ(s["finished"], true);
}

// Rendered frames too: every material's program, state and vertex layout is built behind the
// loading overlay, so the driver compiles nothing between the tap and the results.
TEST(E2eTest, RenderedPlayAllocatesNothingFromTheTapToTheResults) {
    GameRun run;
    const Song song = EvenSong(kSongId, 10, 0.5f);
    run.WriteSong(song);
    const Result r = run.Play({"--headless", "--autoplay", "perfect", "--max-seconds", "9"});
    const nlohmann::json& s = OnlyRun(r);
    EXPECT_EQ(s["finished"], true);
    EXPECT_EQ(s["landings"], static_cast<int>(song.beats.size()) - 1);
    EXPECT_EQ(r.report["stats"]["allocationsDuringPlay"], 0) << r.log;
}

TEST(E2eTest, ScreenshotShowsTheGlowingTrackAndTheBall) {
    GameRun run;
    run.WriteSong(EvenSong(kSongId, 16, 0.5f));
    const std::string shot = (run.dataDir() / "shot.png").string();
    const Result r = run.Play(
        {"--headless", "--autoplay", "perfect", "--max-seconds", "3", "--screenshot", shot, "--screenshot-at", "2.5"});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load(shot.c_str(), &w, &h, &n, 3);
    ASSERT_NE(px, nullptr) << r.log;
    auto lum = [&](int x, int y) {
        const unsigned char* p = px + (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 3;
        return 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
    };
    // The track runs up the middle of the lower screen: bright glowing pixels there.
    int bright = 0, glow = 0, dark = 0;
    for (int y = h / 3; y < h * 3 / 4; ++y)
        for (int x = w / 4; x < w * 3 / 4; ++x) {
            const double l = lum(x, y);
            bright += l > 235;
            glow += l > 120 && l <= 235;
        }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) dark += lum(x, y) < 110;
    stbi_image_free(px);
    EXPECT_GT(bright, 300);      // tiles and ball at full glow
    EXPECT_GT(glow, 1000);       // bloom spreads a halo around the bright cores
    EXPECT_GT(dark, w * h / 3);  // the scene around stays dark enough to read
}

// A UI dump is a map of the screenshot taken in the same step: each label's box in reference
// coordinates, scaled to the picture, holds glyph pixels of its text colour and is mostly the
// colour the dump says lies behind it.
TEST(E2eTest, AUiDumpLinesUpWithTheScreenshotOfTheSameStep) {
    GameRun run;
    run.SetPrefText("IS_1st_PLAYGAME", "False");
    const std::string shot = (run.dataDir() / "menu.png").string(), dump = (run.dataDir() / "menu.json").string();
    const auto script = run.WriteFile(
        "picture.txt", "0 wait-ui Main Menu/Tab Bar 30\n+1 screenshot " + shot + "\n+0 dump-ui " + dump + "\n");
    const Result r = run.Launch({"--headless", "--input-script", script.string()});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    std::ifstream in(dump);
    const nlohmann::json ui = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(ui.is_object());
    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load(shot.c_str(), &w, &h, &n, 3);
    ASSERT_NE(px, nullptr) << r.log;
    const double scale = w / 1080.0;
    auto rgb = [](const std::string& hex) {
        return std::array<int, 3>{std::stoi(hex.substr(1, 2), nullptr, 16), std::stoi(hex.substr(3, 2), nullptr, 16),
                                  std::stoi(hex.substr(5, 2), nullptr, 16)};
    };
    auto near = [&](int x, int y, const std::array<int, 3>& c) {
        const unsigned char* p = px + (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 3;
        int d = 0;
        for (int k = 0; k < 3; ++k) d += (p[k] - c[k]) * (p[k] - c[k]);
        return d < 40 * 40;
    };
    int checked = 0;
    for (const auto& e : ui["elements"]) {
        const std::string path = e["path"];
        const bool bar = path.find("/Tab Bar/Tab Button[") != std::string::npos && path.ends_with("/Caption");
        if (!bar && !path.ends_with("/Top Bar/Logo")) continue;
        SCOPED_TRACE(path);
        ASSERT_TRUE(e["visible"].get<bool>());
        const auto text = rgb(e["textColor"]), behind = rgb(e["behind"]);
        const int x0 = static_cast<int>(e["rect"]["x"].get<double>() * scale) + 1,
                  y0 = static_cast<int>(e["rect"]["y"].get<double>() * scale) + 1;
        const int x1 = static_cast<int>((e["rect"]["x"].get<double>() + e["rect"]["w"].get<double>()) * scale) - 1;
        const int y1 = static_cast<int>((e["rect"]["y"].get<double>() + e["rect"]["h"].get<double>()) * scale) - 1;
        int glyph = 0, ground = 0, all = 0;
        for (int y = std::max(0, y0); y < std::min(h, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(w, x1); ++x) {
                ++all;
                glyph += near(x, y, text);
                ground += near(x, y, behind);
            }
        EXPECT_GE(glyph, 5);
        EXPECT_GT(ground, all / 2);
        ++checked;
    }
    stbi_image_free(px);
    EXPECT_EQ(checked, 5);  // four tab captions and the logo
}

}  // namespace
}  // namespace E2e
