/*
 * Runs the add-song command of the content tool as a separate process and checks the content
 * folder it leaves behind. Successful runs are checked by decoding the catalogue, deciphering the
 * stored beat map and reading the raised version. Failed runs are checked by comparing a snapshot
 * of the folder's files from before the run with one from after it. The exit code tells the two
 * kinds of failure apart: 1 when the content is refused, 2 when the command line is malformed.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/ClickAudio.h"
#include "content/TempFolder.h"
#include "content/ToolProcess.h"
#include "music/BeatMapCheck.h"
#include "music/CatalogueCodec.h"
#include "music/engine/FileController.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using Tonvale::BeatAudio::CatalogueCodec;
using Tonvale::BeatAudio::FileController;

const char* kCatalogueName = "config_list_song_1.0.0.txt";
// Its Id is 7 although it is the only song, which separates numbering by Id from numbering by
// count. "Extra" stands for a key the tool does not know and must carry over unchanged.
const json kOldEntry = {{"Id", 7},        {"Name", "Old"},           {"Artist", "A"},           {"Hard", 1},
                        {"Genre", "Pop"}, {"source_Audio", "o.ogg"}, {"source_Beat", "o.json"}, {"Extra", "kept"}};

// A content folder with one song and version 1.0.9.
void WriteFolder(const TempFolder& folder) {
    const json record = {{"numberSong", 1}, {"listSong", {kOldEntry}}};
    // Stored with the same key the tool is expected to use; another key makes the catalogue
    // unreadable to it, which one of the failure cases relies on.
    folder.Write(kCatalogueName, *CatalogueCodec::Encode(record.dump(), BB_TEST_CATALOGUE_KEY));
    folder.Write("remote_config.json", R"({"config":"1.0.9","ios":"2.0","android":"3.0"})");
}

// Gives a null value when the stored text cannot be decoded with the test key.
json Catalogue(const TempFolder& folder) {
    auto inner = CatalogueCodec::DecodeText(ClickAudio::Slurp(folder.Path() / kCatalogueName), BB_TEST_CATALOGUE_KEY);
    return inner ? json::parse(*inner) : json();
}

// Maps each regular file's path, relative to the folder, to its whole content, so comparing two
// snapshots shows files that were added, removed or changed. Directories are walked but not
// recorded, so a new empty one would go unnoticed.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), folder).string()] = ClickAudio::Slurp(entry.path());
    return files;
}

// The full successful path with generated click audio and no given map, so the tool has to make
// the beat map itself. The folder already holds one song and version 1.0.9.
TEST(AddSongTest, CopiesTheAudioWritesTheEncipheredMapAddsTheEntryAndRaisesTheVersion) {
    TempFolder folder;
    WriteFolder(folder);
    const fs::path audio = folder.Path() / "in" / "Take One.WAV";
    fs::create_directories(audio.parent_path());
    ClickAudio::Write(audio, 120, 0.5, 12);
    const ToolProcess::Result r = ToolProcess::Run({"add-song", folder.Path().string(), audio.string(), "--name",
                                                    "Ngày Mới 2", "--artist", "Me", "--genre", "EDM,Pop",
                                                    "--difficulty", "3", "--badge", "trend,top"});
    ASSERT_EQ(r.exitCode, 0) << r.err;

    const json catalogue = Catalogue(folder);
    ASSERT_EQ(catalogue["listSong"].size(), 2u);
    EXPECT_EQ(catalogue["numberSong"], 2);
    EXPECT_EQ(catalogue["listSong"][0], kOldEntry) << "the old entry and its unknown keys are kept";
    const json& added = catalogue["listSong"][1];
    // One above the highest Id, 7; counting songs would have given 2.
    EXPECT_EQ(added["Id"], 8);
    EXPECT_EQ(added["Name"], "Ngày Mới 2");
    EXPECT_EQ(added["Artist"], "Me");
    EXPECT_EQ(added["Genre"], "EDM,Pop");
    EXPECT_EQ(added["Hard"], 3);
    EXPECT_EQ(added["UnlockCondition"], 0);
    // In the order hot, new, trend, top; only the two named by --badge are set.
    const std::vector<bool> badges = {added["IsHot"], added["IsNew"], added["IsTrend"], added["IsTop"]};
    EXPECT_EQ(badges, (std::vector<bool>{false, false, true, true}));
    // The Id is padded to three digits and the name is reduced to lower-case ASCII letters and
    // digits. Each other character becomes one underscore, however many bytes it takes in UTF-8,
    // so "Ngày Mới 2" gives ng_y_m_i_2. The extension .WAV is lower-cased too.
    EXPECT_EQ(added["source_Audio"], "song_008_ng_y_m_i_2.wav");
    EXPECT_EQ(added["source_Beat"], "beat_008_ng_y_m_i_2.txt");

    // The audio is copied byte for byte, not encoded again.
    EXPECT_EQ(ClickAudio::Slurp(folder.Path() / "song_008_ng_y_m_i_2.wav"), ClickAudio::Slurp(audio));
    const std::string stored = ClickAudio::Slurp(folder.Path() / "beat_008_ng_y_m_i_2.txt");
    // The map is stored enciphered, so it has to go through DecryptIfNeeded before it can be
    // parsed as JSON.
    EXPECT_TRUE(FileController::IsEncrypt(stored));
    const std::string map = FileController::DecryptIfNeeded(stored);
    EXPECT_EQ(Tonvale::BeatAudio::BeatMapCheck::TextProblem(map), "");
    EXPECT_EQ(json::parse(map)["Id"], 8);
    EXPECT_EQ(json::parse(map)["Name"], "Ngày Mới 2");

    const json remote = json::parse(ClickAudio::Slurp(folder.Path() / "remote_config.json"));
    // The last part of the version is raised as a number, so 1.0.9 becomes 1.0.10 and does not
    // carry into the middle part. The other keys keep their values.
    EXPECT_EQ(remote, json({{"config", "1.0.10"}, {"ios", "2.0"}, {"android", "3.0"}}));
    EXPECT_NE(r.out.find("content version 1.0.10"), std::string::npos) << r.out;
}

// The given map says Id 99, but the folder has no songs yet, so the song gets Id 1 and the stored
// map must carry that Id as well. Its tempo and its three beats are taken over.
TEST(AddSongTest, AGivenMapIsStoredUnderTheNewIdAndAnEmptyFolderGetsItsFirstCatalogue) {
    TempFolder folder;
    const fs::path audio = folder.Path() / "a.wav";
    ClickAudio::Write(audio, 100, 0.2, 12);
    const std::string given = folder.Write(
        "given.json", R"({"Id":99,"Name":"x","BPM":100,"nodesEasy":[{"Appear":0.2},{"Appear":0.8},{"Appear":1.4}]})");
    // The audio and the given map lie outside this folder, so the tool starts with a content
    // folder that is really empty.
    fs::create_directories(folder.Path() / "content");
    const ToolProcess::Result r = ToolProcess::Run({"add-song", (folder.Path() / "content").string(), audio.string(),
                                                    "--name", "Given", "--artist", "B", "--genre", "Jazz", "--beatmap",
                                                    given});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto inner = CatalogueCodec::DecodeText(ClickAudio::Slurp(folder.Path() / "content" / kCatalogueName),
                                            BB_TEST_CATALOGUE_KEY);
    ASSERT_TRUE(inner);
    const json catalogue = json::parse(*inner);
    ASSERT_EQ(catalogue["listSong"].size(), 1u);
    EXPECT_EQ(catalogue["listSong"][0]["Id"], 1);
    const json map = json::parse(
        FileController::DecryptIfNeeded(ClickAudio::Slurp(folder.Path() / "content" / "beat_001_given.txt")));
    EXPECT_EQ(map["Id"], 1);
    EXPECT_EQ(map["BPM"], 100);
    EXPECT_EQ(map["nodesEasy"].size(), 3u);
    // No version was announced: the game counts that as 0.0.1.
    EXPECT_EQ(json::parse(ClickAudio::Slurp(folder.Path() / "content" / "remote_config.json"))["config"], "0.0.2");
}

// One run that must fail, with the text its error output must contain. The prepare functions
// capture nothing, which is what lets lambdas convert to this plain function pointer.
struct Failing {
    const char* name;
    void (*prepare)(const TempFolder&);  // spoils the folder or leaves it as WriteFolder made it
    std::vector<std::string> extra;      // after the audio: the options
    const char* audio;                   // file name in the folder; "" for the good clicks
    const char* message;
};

// Each case starts from a fresh folder, spoils one thing and runs the tool. Besides the exit code
// and the message, the folder must hold the same files with the same bytes, so the tool may not
// leave half of a song behind.
TEST(AddSongTest, AFailureLeavesTheFolderByteIdentical) {
    auto keep = [](const TempFolder&) {};
    const Failing cases[] = {
        {"audio that is not audio", keep, {}, "bad.ogg", "cannot decode"},
        {"not audio, with a map", keep, {"--beatmap", "map.json"}, "bad.ogg", "cannot decode"},
        {"silent audio", keep, {}, "silent.wav", "the audio is silent"},
        {"a map the game refuses", keep, {"--beatmap", "bad.json"}, "", "nodesEasy has 1 active beats"},
        {"a catalogue of another key",
         [](const TempFolder& f) { f.Write(kCatalogueName, *CatalogueCodec::Encode(R"({"numberSong":0})", "other")); },
         {},
         "",
         "cannot be decoded with the configured key"},
        {"a version that cannot be raised",
         [](const TempFolder& f) { f.Write("remote_config.json", R"({"config":"beta"})"); },
         {},
         "",
         "is not a version like 1.0.0"},
        {"the song's file name taken",
         [](const TempFolder& f) { f.Write("song_008_new.wav", "someone else's"); },
         {},
         "",
         "exists already"},
    };
    for (const Failing& c : cases) {
        TempFolder folder;
        WriteFolder(folder);
        c.prepare(folder);
        const fs::path source = folder.Path() / "source";
        fs::create_directories(source);
        ClickAudio::Write(source / "good.wav", 120, 0.5, 12);
        // The last argument makes the clicks silent; tempo and length match the good file, so
        // silence is the only reason to refuse it.
        ClickAudio::Write(source / "silent.wav", 120, 0.5, 12, 0.0f);
        // Starts with the Ogg marker, so the tool cannot reject it by its first four bytes alone.
        std::ofstream(source / "bad.ogg") << "OggS but not really";
        // Two beats are enough for this map to be accepted. It is paired with bad audio to show
        // that the audio is decoded even when no map has to be made from it. The map below has one
        // beat and is refused for that.
        std::ofstream(source / "map.json") << R"({"nodesEasy":[{"Appear":1},{"Appear":2}]})";
        std::ofstream(source / "bad.json") << R"({"nodesEasy":[{"Appear":1}]})";
        // Taken after the source files are written, because they lie inside the same folder and
        // would otherwise count as changes.
        const std::map<std::string, std::string> before = Snapshot(folder.Path());

        std::vector<std::string> args = {"add-song",
                                         folder.Path().string(),
                                         (source / (*c.audio ? c.audio : "good.wav")).string(),
                                         "--name",
                                         "New",
                                         "--artist",
                                         "A",
                                         "--genre",
                                         "Pop"};
        // Options ending in .json name files in the source folder and are turned into full paths;
        // the others are passed on as they are.
        for (const std::string& e : c.extra) args.push_back(e.ends_with(".json") ? (source / e).string() : e);
        const ToolProcess::Result r = ToolProcess::Run(args);
        EXPECT_EQ(r.exitCode, 1) << c.name;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.name << ": " << r.err;
        EXPECT_EQ(Snapshot(folder.Path()), before) << c.name;
    }
}

// Each command line has one mistake: a missing name, artist, genre or audio file, a difficulty of
// 4, an unknown badge, or an unknown option. The file a.wav is never created, so exit code 2
// instead of 1 also shows that the options are checked before the audio is opened.
TEST(AddSongTest, MissingOrMalformedOptionsAreUsageErrors) {
    TempFolder folder;
    const std::string dir = folder.Path().string();
    const std::vector<std::vector<std::string>> bad = {
        {"add-song", dir, "a.wav", "--artist", "A", "--genre", "G"},
        {"add-song", dir, "a.wav", "--name", "N", "--genre", "G"},
        {"add-song", dir, "a.wav", "--name", "N", "--artist", "A"},
        {"add-song", dir, "--name", "N", "--artist", "A", "--genre", "G"},
        {"add-song", dir, "a.wav", "--name", "N", "--artist", "A", "--genre", "G", "--difficulty", "4"},
        {"add-song", dir, "a.wav", "--name", "N", "--artist", "A", "--genre", "G", "--badge", "cool"},
        {"add-song", dir, "a.wav", "--name", "N", "--artist", "A", "--genre", "G", "--level", "2"},
    };
    for (const auto& args : bad) EXPECT_EQ(ToolProcess::Run(args).exitCode, 2) << args.back();
    EXPECT_TRUE(fs::is_empty(folder.Path()));
}

}  // namespace
