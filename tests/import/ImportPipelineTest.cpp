// The import of one audio file: what it stores when the file is a song, and that every refusal
// and a cancel leave nothing under own/.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <thread>

#include "analysis/AnalysisWorker.h"
#include "import/ImportFixture.h"
#include "import/ImportPipeline.h"
#include "import/OwnSongStore.h"
#include "music/BeatMapCheck.h"
#include "music/OwnSongIds.h"
#include "music/engine/ContentCheck.h"

namespace {

using namespace ImportTest;
using Tonvale::Import::ImportOutcome;
using Tonvale::Import::ImportSettings;
using Tonvale::Import::OwnSongStore;
using Tonvale::Import::Problem;
using Tonvale::Import::RunImport;

class ImportPipelineTest : public ImportFixture {
protected:
    // Runs the whole import on the test's own thread with a fresh Control, so there is nothing to
    // wait for and nothing can cancel it.
    ImportOutcome Import(const fs::path& path, const ImportSettings& settings = {}) {
        Analysis::AnalysisWorker::Control control;
        ImportOutcome out = RunImport(path.string(), settings, control);
        // Progress has to reach the end only when a song was stored; a refusal may stop at any
        // point.
        if (out.problem == Problem::None) {
            EXPECT_FLOAT_EQ(control.Progress(), 1.0f);
        }
        return out;
    }
};

// One source format with the name and artist the stored song must show. Convert writes no tags, so
// a converted copy is expected to take its title from the file name and to have no artist, while
// the tree's own file keeps its tags.
struct FormatCase {
    const char* name;
    const char* file;
    int format;  // 0: the tree's Vorbis file as it is
    const char* title;
    const char* artist;
};

class ImportFormatTest : public ImportPipelineTest, public ::testing::WithParamInterface<FormatCase> {};

// Imports the song in one format, checks the returned song, then checks the disk and the store's
// listing against it.
TEST_P(ImportFormatTest, StoresAPlayableSongWithItsTagsOrTheFileName) {
    const FormatCase& c = GetParam();
    fs::path source = kTreeSong;
    if (c.format != 0) {
        source = In(c.file);
        // Whether a format such as MP3 can be written depends on how libsndfile was built, so a
        // failed conversion skips the case and does not fail it.
        if (!Convert(source, c.format)) GTEST_SKIP() << "this libsndfile does not write " << c.name;
    }
    const ImportOutcome out = Import(source);
    ASSERT_EQ(out.problem, Problem::None) << out.reason;
    ASSERT_TRUE(out.song);
    const auto& info = out.song->info;
    // SetUp gives each test a fresh data folder, so the first import must receive the lowest id.
    EXPECT_EQ(info.Id, Tonvale::BeatAudio::kFirstOwnSongId);
    EXPECT_EQ(info.Name, c.title);
    EXPECT_EQ(info.Artist.str(), c.artist);
    EXPECT_GE(info.Hard, 0);
    EXPECT_LE(info.Hard, 3);
    EXPECT_NE(out.song->coverTop, out.song->coverBottom);

    // Stored whole, and found again as a stored song.
    const fs::path audio = root_ / "data" / info.source_Audio, map = root_ / "data" / info.source_Beat;
    // Equal sizes catch a copy that was cut short.
    EXPECT_EQ(fs::file_size(audio), fs::file_size(source));
    EXPECT_EQ(Tonvale::BeatAudio::ContentCheck::BeatMapProblem(map), "");
    const std::vector<Tonvale::Import::StoredSong> listed = OwnSongStore::List();
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].info, info);
    // The whole tree is compared, so a stray temporary file fails the test too. OwnTree sorts its
    // entries, so the expected list must be in sorted order: the folder first, then its three
    // files.
    EXPECT_EQ(OwnTree(), (std::vector<std::string>{"900000000", "900000000/" + audio.filename().string(),
                                                   "900000000/map.json", "900000000/song.json"}));
}

INSTANTIATE_TEST_SUITE_P(
    Formats, ImportFormatTest,
    ::testing::Values(FormatCase{"ogg", "", 0, "Hoshikuzu Test Drive", "Demo Synth"},
                      FormatCase{"wav", "Night Drive.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, "Night Drive", ""},
                      FormatCase{"flac", "Night Drive.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, "Night Drive", ""},
                      FormatCase{"mp3", "Night Drive.mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, "Night Drive",
                                 ""}),
    [](const ::testing::TestParamInfo<FormatCase>& p) { return std::string(p.param.name); });

// Importing the same file again is not treated as a duplicate: it becomes a second song with its
// own id, 900000001 after 900000000.
TEST_F(ImportPipelineTest, ASecondSongTakesTheNextId) {
    ASSERT_EQ(Import(kTreeSong).problem, Problem::None);
    const ImportOutcome second = Import(kTreeSong);
    ASSERT_EQ(second.problem, Problem::None) << second.reason;
    EXPECT_EQ(second.song->info.Id, Tonvale::BeatAudio::kFirstOwnSongId + 1);
    EXPECT_EQ(OwnSongStore::List().size(), 2u);
}

// A way to provoke one refusal. make is a plain function pointer, so the lambdas below cannot
// capture anything and work only through their arguments.
struct RefusalCase {
    const char* name;
    Problem problem;
    // Makes the file (in the fixture's input folder) and may change the settings.
    void (*make)(ImportPipelineTest& test, const fs::path& file, ImportSettings& settings);
};

class ImportRefusalTest : public ImportPipelineTest, public ::testing::WithParamInterface<RefusalCase> {};

// Every case uses the name song.ogg, whatever make writes there. WriteTone puts WAV data under
// that name, so the length and silence cases pass only if the import goes by the content and not
// by the extension.
TEST_P(ImportRefusalTest, RefusesWithTheReasonAndStoresNothing) {
    const fs::path file = In("song.ogg");
    ImportSettings settings;
    GetParam().make(*this, file, settings);
    const ImportOutcome out = Import(file, settings);
    EXPECT_EQ(out.problem, GetParam().problem) << out.reason;
    EXPECT_FALSE(out.song);
    EXPECT_FALSE(out.reason.empty());
    // What was there before stays; nothing of this file is left.
    for (const std::string& entry : OwnTree()) EXPECT_EQ(entry.find(".part-"), std::string::npos) << entry;
    // This holds in the two_hundred_songs case as well, because folders without a song's files are
    // not listed as songs.
    EXPECT_TRUE(OwnSongStore::List().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, ImportRefusalTest,
    ::testing::Values(
        RefusalCase{"not_audio", Problem::NotAudio,
                    [](ImportPipelineTest&, const fs::path& f, ImportSettings&) {
                        // The temporary stream closes at the end of this statement, so the words
                        // are on disk before the import opens the file.
                        std::ofstream(f) << "these are words, not a song";
                    }},
        RefusalCase{"missing", Problem::Unreadable, [](ImportPipelineTest&, const fs::path&, ImportSettings&) {}},
        RefusalCase{"a_folder", Problem::Unreadable,
                    [](ImportPipelineTest&, const fs::path& f, ImportSettings&) { fs::create_directories(f); }},
        RefusalCase{
            "too_short", Problem::TooShort,
            [](ImportPipelineTest&, const fs::path& f, ImportSettings&) { ImportFixture::WriteTone(f, 19.5, 0.5); }},
        RefusalCase{"too_long", Problem::TooLong,
                    [](ImportPipelineTest&, const fs::path& f, ImportSettings&) {
                        // 1202 seconds, two past twenty minutes. At 8000 one-byte frames a second
                        // that is about 9.6 MB.
                        ImportFixture::WriteTone(f, 20 * 60 + 2, 0.5);
                    }},
        RefusalCase{"silent", Problem::NoBeats,
                    [](ImportPipelineTest&, const fs::path& f, ImportSettings&) { ImportFixture::WriteTone(f, 25); }},
        RefusalCase{"no_room", Problem::NoRoom,
                    [](ImportPipelineTest&, const fs::path& f, ImportSettings& s) {
                        // A real song, so that the missing room is the only reason left to refuse
                        // it.
                        fs::copy_file(kTreeSong, f);
                        // Half of the largest 64-bit value, 2^63 - 1, leaves headroom, so adding a
                        // file size to it cannot wrap round to a small number.
                        s.spareBytes = ~uint64_t{0} / 2;  // more than any disk holds free
                    }},
        RefusalCase{"two_hundred_songs", Problem::TooMany,
                    [](ImportPipelineTest& test, const fs::path& f, ImportSettings&) {
                        fs::copy_file(kTreeSong, f);
                        // Takes ids 900000000 to 900000199. The folders stay empty: the limit must
                        // count taken ids, not playable songs.
                        for (int i = 0; i < 200; ++i)
                            fs::create_directories(test.root_ / "data" / "own" /
                                                   std::to_string(Tonvale::BeatAudio::kFirstOwnSongId + i));
                    }}),
    [](const ::testing::TestParamInfo<RefusalCase>& p) { return std::string(p.param.name); });

TEST_F(ImportPipelineTest, ACancelDuringTheAnalysisStoresNothing) {
    // The worker is cancelled once it reports progress, as the row's cancel button does.
    ImportOutcome out;
    {
        // out is declared outside this block because the worker's thread writes to it by
        // reference; it is read only after the worker is done and destroyed.
        Analysis::AnalysisWorker worker(
            [&](Analysis::AnalysisWorker::Control& control) { out = RunImport(kTreeSong.string(), {}, control); });
        while (worker.Progress() <= 0.0f && !worker.IsDone()) std::this_thread::yield();
        // Reached once progress is above zero, so the cancel lands in a run that has begun. The
        // wait above also ends on IsDone, or a run that finished without reporting progress would
        // hang the test.
        worker.Cancel();
        while (!worker.IsDone()) std::this_thread::yield();
    }
    EXPECT_EQ(out.problem, Problem::Cancelled) << out.reason;
    // Stricter than an empty List: not even a part folder may remain.
    EXPECT_TRUE(OwnTree().empty());
}

TEST(ImportFiguresTest, CoverAndDifficultyFollowTheMusic) {
    uint32_t slowTop = 0, slowBottom = 0, fastTop = 0, fastBottom = 0;
    Tonvale::Import::CoverColours(70, 0.05, 0.1, slowTop, slowBottom);
    Tonvale::Import::CoverColours(180, 0.05, 0.1, fastTop, fastBottom);
    // Colours are packed as 0xRRGGBB, so the low byte is blue and the shift by 16 gives red. The
    // shifted value is not masked, so this line also fails if anything is set above the red byte.
    EXPECT_GT(slowTop & 0xff, slowTop >> 16) << "slow songs are blue";
    EXPECT_GT(fastTop >> 16, fastTop & 0xff) << "fast songs are red";
    // These four densities pin one point in each difficulty, not the exact limits: the step from 1
    // to 2, for example, may lie anywhere above 2.0 and up to 2.5.
    EXPECT_EQ(Tonvale::Import::HardFromDensity(1.0), 0);
    EXPECT_EQ(Tonvale::Import::HardFromDensity(2.0), 1);
    EXPECT_EQ(Tonvale::Import::HardFromDensity(2.5), 2);
    EXPECT_EQ(Tonvale::Import::HardFromDensity(3.5), 3);
    // Only the last extension is dropped; an earlier dot belongs to the name.
    EXPECT_EQ(Tonvale::Import::NameFromFile("/music/Night Drive.final.flac"), "Night Drive.final");
}

}  // namespace
