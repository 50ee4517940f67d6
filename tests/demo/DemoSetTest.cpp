// The demo content: beat maps that match the audio, a catalogue that exercises every field the
// song list shows, audio that decodes. Songs are rendered a few seconds long to keep this quick.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "demo/BeatMap.h"
#include "demo/DemoCatalogue.h"
#include "demo/DemoSet.h"
#include "demo/GenreTemplate.h"
#include "demo/SongSynth.h"

namespace {

namespace fs = std::filesystem;

// Whatever an earlier process with the same id left there is deleted first, so a test never finds
// old files. Callers remove the folder themselves if they want it gone.
fs::path FreshFolder(const std::string& name) {
    // One folder per process: CTest runs the cases of this file side by side.
    const fs::path dir = fs::path(BB_BINARY_DIR) / "test-output" / (name + "-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// With exceptions turned off, a missing or malformed file gives a discarded value instead of a
// throw. Callers check is_object() before reading keys.
nlohmann::json ReadJson(const fs::path& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in, nullptr, false);
}

// The keys of the four tracks in a beat map file. Only nodesEasy has a minimum gap checked between
// its nodes.
constexpr const char* kTracks[] = {"nodesEasy", "nodesNormal", "nodesHard", "nodeAuto"};

// One short set for the whole suite: 24 songs of 6 s each.
class DemoSetTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, as rendering the songs is the slow part. The
    // tests share the result and must leave the files as they are.
    static void SetUpTestSuite() {
        folder = FreshFolder("demo-set");
        Demo::DemoOptions options;
        options.songSeconds = 6;
        written = Demo::WriteDemoSet(folder, options);
    }
    static void TearDownTestSuite() { fs::remove_all(folder); }
    static inline fs::path folder;
    static inline nlohmann::json written;
    // Tests reach the shared set through pointers to const, so looking up a key cannot add it to
    // the catalogue by accident. A const lookup needs the key to exist.
    const fs::path* dir = &folder;
    const nlohmann::json* catalogue = &written;
};

TEST_F(DemoSetTest, EveryBeatMapFillsFourSortedTracksWithinTheSong) {
    ASSERT_TRUE(catalogue->is_object());
    for (const auto& entry : (*catalogue)["listSong"]) {
        SCOPED_TRACE(entry["source_Beat"].get<std::string>());
        const nlohmann::json map = ReadJson(*dir / entry["source_Beat"].get<std::string>());
        ASSERT_TRUE(map.is_object());
        EXPECT_EQ(map["Id"], entry["Id"]);
        EXPECT_EQ(map["Name"], entry["Name"]);
        const double duration = map["Duration"].get<double>();
        EXPECT_GT(map["BPM"].get<double>(), 0);
        for (const char* track : kTracks) {
            SCOPED_TRACE(track);
            const auto& nodes = map[track];
            ASSERT_TRUE(nodes.is_array());
            ASSERT_GE(nodes.size(), 2u);
            // Starts below zero so that a first node at exactly 0 s still passes the strictly
            // rising check.
            double previous = -1;
            for (size_t i = 0; i < nodes.size(); ++i) {
                const auto& n = nodes[i];
                EXPECT_EQ(n["Id"].get<int>(), static_cast<int>(i));
                const double appear = n["Appear"].get<double>();
                EXPECT_GE(appear, 0);
                EXPECT_LT(appear, duration);
                EXPECT_GT(appear, previous);
                EXPECT_GE(n["Duration"].get<double>(), 0);
                EXPECT_TRUE(n["isActive"].get<bool>());
                EXPECT_TRUE(n.contains("Note") && n.contains("isSpace") && n.contains("isBeat"));
                // The first node has no earlier one to measure from, so it is skipped. The 1e-6
                // absorbs floating-point rounding when a gap sits right on the minimum.
                if (std::string(track) == "nodesEasy" && i > 0) {
                    EXPECT_GE(appear - previous, Demo::kEasyMinimumGap - 1e-6) << "at node " << i;
                }
                previous = appear;
            }
        }
    }
}

// Walks the list once, collecting what it sees into sets and flags, then checks the totals. A
// value missing from every song therefore fails after the loop, not at a particular entry.
TEST_F(DemoSetTest, CatalogueShowsEveryBadgeDifficultyScriptAndGenreForm) {
    ASSERT_TRUE(catalogue->is_object());
    const auto& list = (*catalogue)["listSong"];
    ASSERT_GE(list.size(), 24u);
    EXPECT_EQ((*catalogue)["numberSong"].get<size_t>(), list.size());

    std::set<std::string> badges;
    std::set<int> difficulties, ids;
    std::set<std::string> scripts, audioFiles;
    bool emptyGenrePart = false, severalGenres = false;
    int nested = 0;
    // First code point of a script's block, enough to tell the scripts apart.
    auto scriptOf = [](const std::string& text) -> std::string {
        // These letters are looked for first because Vietnamese text also uses letters such as
        // "ê", whose UTF-8 lead byte 0xC3 would otherwise count it as latin-diacritics.
        if (text.find("ệ") != std::string::npos || text.find("ố") != std::string::npos ||
            text.find("Đ") != std::string::npos || text.find("ư") != std::string::npos)
            return "vietnamese";
        // The first matching lead byte decides. ASCII and continuation bytes (0x80 to 0xBF) match
        // nothing and are passed over, as are kanji led by 0xE4 to 0xE9, so a title opening with
        // those is recognised at its first kana. The cast matters: where char is signed, these
        // bytes would be negative and never match.
        for (size_t i = 0; i < text.size(); ++i) {
            const auto c = static_cast<unsigned char>(text[i]);
            if (c == 0xE3) return "japanese";                                       // U+3000..U+3FFF: kana
            if (c == 0xEA || c == 0xEB || c == 0xEC || c == 0xED) return "korean";  // U+A000..U+DFFF: hangul
            if (c == 0xD0 || c == 0xD1) return "cyrillic";
            if (c == 0xC3) return "latin-diacritics";
        }
        return "ascii";
    };
    for (const auto& e : list) {
        for (const char* key : {"IsHot", "IsNew", "IsTrend", "IsTop"})
            if (e[key].get<bool>()) badges.insert(key);
        difficulties.insert(e["Hard"].get<int>());
        ids.insert(e["Id"].get<int>());
        scripts.insert(scriptOf(e["Name"].get<std::string>()));
        scripts.insert(scriptOf(e["Artist"].get<std::string>()));
        const std::string genre = e["Genre"].get<std::string>();
        severalGenres |= genre.find(',') != std::string::npos;
        // Two commas in a row, as in "pop,,rock", leave an empty part between them, a form the
        // catalogue must contain at least once.
        emptyGenrePart |= genre.find(",,") != std::string::npos;
        nested += e.contains("newInfor") ? 1 : 0;
        // The nested object is optional, but where present it must carry the same Id as the entry
        // around it.
        if (e.contains("newInfor")) {
            EXPECT_EQ(e["newInfor"]["Id"], e["Id"]);
        }
        const std::string audio = e["source_Audio"].get<std::string>();
        EXPECT_TRUE(fs::is_regular_file(*dir / audio)) << audio;
        EXPECT_TRUE(fs::is_regular_file(*dir / e["source_Beat"].get<std::string>()));
        EXPECT_EQ(audio.find_first_of("/\\ "), std::string::npos) << "a file name travels in an address";
        audioFiles.insert(audio);
    }
    EXPECT_EQ(badges.size(), 4u);
    EXPECT_EQ(difficulties, (std::set<int>{0, 1, 2, 3}));
    // Sets drop duplicates, so equal sizes prove that no two songs share an Id; the next check
    // does the same for audio files.
    EXPECT_EQ(ids.size(), list.size());
    EXPECT_EQ(audioFiles.size(), list.size());
    for (const char* script : {"latin-diacritics", "vietnamese", "japanese", "korean", "cyrillic"})
        EXPECT_TRUE(scripts.count(script)) << script;
    EXPECT_TRUE(severalGenres);
    EXPECT_TRUE(emptyGenrePart);
    EXPECT_GE(nested, 2);
}

TEST_F(DemoSetTest, AudioDecodesToTheBeatMapLength) {
    const auto& entry = (*catalogue)["listSong"][0];
    const nlohmann::json map = ReadJson(*dir / entry["source_Beat"].get<std::string>());
    // libsndfile expects the format field to be zero when opening a file for reading, hence the
    // empty braces.
    SF_INFO info{};
    SNDFILE* file = sf_open((*dir / entry["source_Audio"].get<std::string>()).c_str(), SFM_READ, &info);
    ASSERT_NE(file, nullptr);
    // The mask keeps only the container type and drops the encoding bits, so this checks for Ogg
    // without naming the codec inside.
    EXPECT_EQ(info.format & SF_FORMAT_TYPEMASK, SF_FORMAT_OGG);
    EXPECT_EQ(info.channels, 2);
    // A frame holds one sample per channel, so the buffer needs frames times channels floats,
    // while sf_readf_float counts in frames.
    std::vector<float> pcm(static_cast<size_t>(info.frames * info.channels));
    EXPECT_EQ(sf_readf_float(file, pcm.data(), info.frames), info.frames);
    sf_close(file);
    // Allows 2 ms between the audio and the beat map, which at 44.1 kHz, for example, is about 88
    // frames.
    EXPECT_NEAR(static_cast<double>(info.frames) / info.samplerate, map["Duration"].get<double>(), 0.002);
    float peak = 0;
    for (float v : pcm) peak = std::max(peak, std::abs(v));
    EXPECT_GT(peak, 0.3f) << "audible";
    EXPECT_LT(peak, 1.0f) << "no clipping";
}

// Writes the set again into the same folder with the same song length. The returned catalogue must
// be equal, and an unchanged write time shows that the finished audio file was not written again.
TEST_F(DemoSetTest, ASecondRunKeepsCompleteFiles) {
    const auto& entry = (*catalogue)["listSong"][1];
    const fs::path audio = *dir / entry["source_Audio"].get<std::string>();
    const auto stamp = fs::last_write_time(audio);
    Demo::DemoOptions options;
    options.songSeconds = 6;
    EXPECT_EQ(Demo::WriteDemoSet(*dir, options), *catalogue);
    EXPECT_EQ(fs::last_write_time(audio), stamp);
    // A name still containing ".part" would mean that a temporary file was not renamed or removed.
    for (const auto& file : fs::directory_iterator(*dir))
        EXPECT_EQ(file.path().string().find(".part"), std::string::npos) << "left-over temporary " << file.path();
}

// The three values are seed, genre index and length in seconds. Rendering must depend on these
// alone: equal values give identical samples, with no tolerance.
TEST(SongSynthTest, SeedsAndGenresGiveDifferentSongsAndTheSameSeedTheSameSong) {
    const int pop = Demo::GenreIndex("pop");
    // A negative index means the genre was not found, so the test stops before rendering with it.
    ASSERT_GE(pop, 0);
    const Demo::RenderedSong a = Demo::SongSynth({11, pop, 4}).Render();
    const Demo::RenderedSong b = Demo::SongSynth({12, pop, 4}).Render();
    const Demo::RenderedSong again = Demo::SongSynth({11, pop, 4}).Render();
    EXPECT_EQ(a.samples, again.samples);
    // Different seeds may give songs of different lengths, so only the part both have is compared.
    const size_t n = std::min(a.samples.size(), b.samples.size());
    size_t differing = 0;
    // Counts samples that differ by more than 0.001, so tiny numeric noise does not pass for a
    // different song. More than a quarter of the compared samples must differ.
    for (size_t i = 0; i < n; ++i) differing += std::abs(a.samples[i] - b.samples[i]) > 1e-3f ? 1 : 0;
    EXPECT_GT(differing, n / 4);
    for (const auto& track : a.tracks) EXPECT_FALSE(track.empty()) << "drums, bass, chords and melody all play";
}

TEST(SongSynthTest, FullLengthSongsStayInRangeWithVariedEasyGaps) {
    // The notes of every catalogue song at its real length (no audio needed): length, tempo, and
    // an easy track with fast runs and long holds that never crowds the player.
    double slowest = 1e9, fastest = 0;
    for (const Demo::DemoSong& entry : Demo::DemoSongs()) {
        SCOPED_TRACE(entry.slug);
        // Notes() stands in for Render() here, which keeps checking every song at full length
        // affordable.
        const Demo::RenderedSong song =
            Demo::SongSynth({entry.Seed(), Demo::GenreIndex(entry.genre), entry.seconds}).Notes();
        EXPECT_GE(song.duration, 60.0);
        EXPECT_LE(song.duration, 150.0);
        slowest = std::min(slowest, song.bpm);
        fastest = std::max(fastest, song.bpm);
        const Demo::BeatTracks tracks = Demo::BuildBeatTracks(song);
        // The starting values fail the checks by themselves: an easy track with fewer than two
        // nodes leaves shortest at 1e9, which is not below 0.5.
        double shortest = 1e9, longest = 0;
        for (size_t i = 1; i < tracks.easy.size(); ++i) {
            const double gap = tracks.easy[i].appear - tracks.easy[i - 1].appear;
            shortest = std::min(shortest, gap);
            longest = std::max(longest, gap);
        }
        EXPECT_GE(shortest, Demo::kEasyMinimumGap - 1e-6);
        EXPECT_LT(shortest, 0.5) << "fast runs";
        EXPECT_GT(longest, 1.5) << "long holds";
        EXPECT_LT(tracks.easy.back().appear, song.duration);
        // Each harder track must hold strictly more nodes than the one before it.
        EXPECT_GT(tracks.normal.size(), tracks.easy.size());
        EXPECT_GT(tracks.hard.size(), tracks.normal.size());
    }
    EXPECT_GE(slowest, 80.0);
    EXPECT_LE(fastest, 170.0);
    // Measured across the whole catalogue, so slowest and fastest are gathered in the loop and
    // compared only after it.
    EXPECT_GE(fastest - slowest, 60.0) << "the set spans slow and fast songs";
}

TEST(DefaultSongTest, WritesItsFilesAndReturnsItsEntry) {
    const fs::path dir = FreshFolder("default-song");
    Demo::DemoOptions options;
    options.songSeconds = 5;
    const nlohmann::json infor = Demo::WriteDefaultSong(dir, options);
    ASSERT_TRUE(infor.is_object());
    EXPECT_TRUE(fs::is_regular_file(dir / infor["source_Audio"].get<std::string>()));
    // If the track were absent, the lookup would give null, whose size is 0, and the check would
    // fail.
    EXPECT_TRUE(ReadJson(dir / infor["source_Beat"].get<std::string>())["nodesEasy"].size() >= 2);
}

}  // namespace
