/*
 * Runs the beatmap-from command of the content tool on generated click tracks and checks the beat
 * map it writes. Because the tempo, first click and length of each track are known, the expected
 * beats can be worked out by hand. The other tests cover progress output, refused audio, which
 * must leave an existing target file untouched, and malformed command lines.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/WavFile.h"
#include "content/ClickAudio.h"
#include "content/TempFolder.h"
#include "content/ToolProcess.h"
#include "music/engine/BeatMapReader.h"

namespace {

namespace fs = std::filesystem;
using Tonvale::BeatAudio::BeatMapReader;

using ClickAudio::Clicks;
using ClickAudio::Slurp;

// The clicks come at 120 per minute from 0.5 s in a 12 s file, and the tool has to find these
// numbers from the sound alone; hence the tolerances.
TEST(BeatmapFromTest, WritesAMapOfAllFourTracksThatTheGameReads) {
    TempFolder folder;
    const fs::path audio = folder.Path() / "clicks.wav", map = folder.Path() / "map.json";
    TestCommon::WriteStereoWav(audio, Clicks(120, 0.5, 12));
    const ToolProcess::Result r = ToolProcess::Run({"beatmap-from", audio.string(), map.string(), "--id", "42"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "Wrote " + map.string() + "\n");
    EXPECT_EQ(r.err, "") << "no progress lines for a short file";

    const nlohmann::json value = nlohmann::json::parse(Slurp(map));
    EXPECT_EQ(value["Id"], 42);
    // No name was passed, so the map takes the audio's file name without its extension.
    EXPECT_EQ(value["Name"], "clicks");
    EXPECT_NEAR(value["BPM"].get<double>(), 120, 0.5);
    EXPECT_NEAR(value["BPM_offset"].get<double>(), 0.5, 0.01);
    EXPECT_NEAR(value["Duration"].get<double>(), 12, 0.001);
    // Clicks every 0.5 s from 0.5 to 11.5 s make 23 beats, so a minimum of 20 allows for a few
    // lost near the ends.
    for (const char* track : {"nodesEasy", "nodesNormal", "nodesHard", "nodeAuto"})
        EXPECT_GE(value[track].size(), 20u) << track;
    // The game's own reader takes its nodes from the easy track. The first two must be 60 / 120 =
    // 0.5 s apart.
    const auto song = BeatMapReader::LoadSongFromString(Slurp(map));
    ASSERT_EQ(song.nodes.size(), value["nodesEasy"].size());
    EXPECT_NEAR(song.nodes[0].Appear, 0.5, 0.01);
    EXPECT_NEAR(song.nodes[1].Appear, 1.0, 0.01);
}

// The audio still clicks at 120 from 0.5 s, so 60 and 1.5 can only come from the options. At 60
// beats per minute the beats are one second apart: 1.5, 2.5 and so on. The comparisons are exact
// because nothing is estimated.
TEST(BeatmapFromTest, APinnedGridIsWrittenAsGiven) {
    TempFolder folder;
    const fs::path audio = folder.Path() / "clicks.wav", map = folder.Path() / "map.json";
    TestCommon::WriteStereoWav(audio, Clicks(120, 0.5, 12));
    const ToolProcess::Result r = ToolProcess::Run(
        {"beatmap-from", audio.string(), map.string(), "--bpm", "60", "--offset", "1.5"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const nlohmann::json value = nlohmann::json::parse(Slurp(map));
    EXPECT_EQ(value["BPM"], 60.0);
    EXPECT_EQ(value["BPM_offset"], 1.5);
    ASSERT_GE(value["nodesEasy"].size(), 10u);
    EXPECT_EQ(value["nodesEasy"][0]["Appear"], 1.5);
    EXPECT_EQ(value["nodesEasy"][1]["Appear"], 2.5);
}

// This file lasts 65 s and must report progress, while the 12 s file in the first test must print
// nothing.
TEST(BeatmapFromTest, ALongFileReportsProgressOnStandardError) {
    TempFolder folder;
    const fs::path audio = folder.Path() / "long.wav", map = folder.Path() / "map.json";
    TestCommon::WriteStereoWav(audio, Clicks(100, 0.3, 65));
    const ToolProcess::Result r = ToolProcess::Run({"beatmap-from", audio.string(), map.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("beatbound-content: decoding long.wav: 100%"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("beatbound-content: analysing long.wav"), std::string::npos) << r.err;
}

// One audio input the tool must refuse. The write function creates the file, or only names one
// that doesn't exist, and returns the path to pass to the tool.
struct Refused {
    const char* name;
    std::string (*write)(const TempFolder&);
    const char* message;
};

TEST(BeatmapFromTest, RefusesAudioItCannotMapAndLeavesTheTargetAsItWas) {
    const Refused cases[] = {
        {"not audio", [](const TempFolder& f) { return f.Write("notes.ogg", "these are not the sounds"); },
         "cannot decode"},
        {"missing", [](const TempFolder& f) { return (f.Path() / "none.wav").string(); }, "cannot decode"},
        {"silent",
         [](const TempFolder& f) {
             TestCommon::WriteStereoWav(f.Path() / "silent.wav", Clicks(120, 0.5, 12, 0.0f));
             return (f.Path() / "silent.wav").string();
         },
         "the audio is silent"},
        {"too short",
         [](const TempFolder& f) {
             // Six seconds of good clicks, so the length is the only thing wrong with it.
             TestCommon::WriteStereoWav(f.Path() / "short.wav", Clicks(120, 0.5, 6));
             return (f.Path() / "short.wav").string();
         },
         "the audio is 6 s long; a beat map needs at least 10 s"},
    };
    for (const Refused& c : cases) {
        TempFolder folder;
        const std::string audio = c.write(folder);
        // The target exists before the run, so the checks below can tell whether a refused run has
        // overwritten, emptied or removed it.
        const std::string old = folder.Write("map.json", "the map from before");
        const ToolProcess::Result r = ToolProcess::Run({"beatmap-from", audio, old});
        EXPECT_EQ(r.exitCode, 1) << c.name;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.name << ": " << r.err;
        EXPECT_EQ(Slurp(old), "the map from before") << c.name;
        size_t files = 0;
        for (const auto& entry : fs::directory_iterator(folder.Path())) files += entry.is_regular_file() ? 1 : 0;
        // The old map and the audio make two files; in the missing case there is only the map. One
        // more would be a leftover of the tool.
        EXPECT_EQ(files, fs::exists(audio) ? 2u : 1u) << c.name << ": no temporary file is left behind";
    }
}

// Covers a missing target, a tempo that is not a number or is zero, a negative offset, a
// fractional id and an unknown option. Neither file exists, so these must be refused as usage
// errors, with 2, and not as unreadable audio, with 1.
TEST(BeatmapFromTest, MalformedOptionsAreUsageErrors) {
    const std::vector<std::vector<std::string>> bad = {
        {"beatmap-from", "a.wav"},
        {"beatmap-from", "a.wav", "b.json", "--bpm", "fast"},
        {"beatmap-from", "a.wav", "b.json", "--bpm", "0"},
        {"beatmap-from", "a.wav", "b.json", "--offset", "-1"},
        {"beatmap-from", "a.wav", "b.json", "--id", "1.5"},
        {"beatmap-from", "a.wav", "b.json", "--seconds", "3"},
    };
    for (const auto& args : bad) EXPECT_EQ(ToolProcess::Run(args).exitCode, 2) << args.back();
}

}  // namespace
