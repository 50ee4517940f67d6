// A player's own song, end to end: dropped onto the window (or named with --import), analysed with
// its progress in the list, listed under "My songs", played by the bot to three stars, still there
// after a restart, removed with its files and bests. A kill during the import leaves no half song.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <sndfile.h>

#include "e2e/GameRun.h"
#include "e2e/UiDumpQuery.h"

// Imports a song into a scratch data folder and judges the game by its UI dumps, report, log and
// the entries of the data folder's "own" directory. The scripted tests go through GameRun, and the
// first launches twice on the same folder, so its second run sees what the first one stored. The
// kill test starts the binary itself instead, because it needs the process id, and polls the "own"
// directory to choose its moment. Both kinds rely on the folder starting without own songs, which
// makes the imported one the first row and gives it kOwnId.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using E2e::GameRun;
using E2e::ReadJson;
using E2e::Result;

const fs::path kSong = fs::path(BB_TESTDATA_DIR) / "music" / "own_song.ogg";
// The id expected for the first own song in an empty data folder. The tests meet it as the entry
// name under "own", as the songId of a run and as the ending of the prefs keys.
constexpr int kOwnId = 900000000;
// The first row of the song list, without the leading part of its path. Script steps use it as it
// stands; lookups in a dump put "Menu Canvas/Safe Area/Main Menu/Tabs/" before it. It means the
// own song only while the list shown has that song first.
const std::string kCell = "Tab Music/Scroll View/Content/UI_Song_Item[0]/Body/";

// Gives the step without its time, so the caller writes that first, as in "+0.5 " + Dump(dir,
// "added.json").
std::string Dump(const fs::path& dir, const char* name) { return "dump-ui " + (dir / name).string() + "\n"; }

// The percentages the importer logged for the file, in order.
std::vector<int> LoggedProgress(const std::string& log) {
    std::vector<int> out;
    const std::regex line(R"(\[Import\] own_song\.ogg at (\d+) %)");
    // Group 1 holds the digits alone: "[Import] own_song.ogg at 40 %" adds 40. The default-made
    // iterator marks the end.
    for (std::sregex_iterator it(log.begin(), log.end(), line), end; it != end; ++it)
        out.push_back(std::stoi((*it)[1]));
    return out;
}

// A missing "own" folder gives an empty list, not an exception, because the error code overloads
// are used. Names starting with a dot are listed too, so a leftover ".part-" folder counts as an
// entry. Directory order is unspecified, hence the sort before callers compare whole lists.
std::vector<std::string> OwnEntries(const fs::path& data) {
    std::vector<std::string> out;
    std::error_code error;
    for (fs::directory_iterator it(data / "own", error), end; !error && it != end; it.increment(error))
        out.push_back(it->path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

// The pointer leads into the dump, so the dump must outlive it, and it is null when the cell has
// no such child. Callers assert on it before they dereference it. The element found must have a
// "text" string, as a const lookup cannot add a missing key.
const std::string* CellText(const nlohmann::json& dump, const std::string& child) {
    const nlohmann::json* e = E2e::Find(dump, "Menu Canvas/Safe Area/Main Menu/Tabs/" + kCell + child);
    return e ? &(*e)["text"].get_ref<const std::string&>() : nullptr;
}

// Plays the listed song from its cell with the bot and comes back to the menu's "My songs".
std::string PlayFromTheCellAndBack(const fs::path& dir) {
    // Must start with "My songs" on show, as kCell names a row of the current list. The genre is
    // tapped again after the return to the menu, so the row in after-play.json, which
    // ExpectPlayedToThreeStars reads, is the own song's once more.
    return "+0.5 tap-ui " + kCell +
           "Play\n"
           "+0 wait-ui TapToStart/Settings 60\n"
           "+1 tap 540 1200\n"
           "+0 wait-ui PopupGameOver/Panel/Home 400\n"
           "+2 tap-ui PopupGameOver/Panel/Home\n"
           "+0 wait-ui Main Menu/Tab Bar 60\n"
           "+0.5 tap-ui Genre Container/My songs\n"
           "+0.5 " +
           Dump(dir, "after-play.json");
}

void ExpectPlayedToThreeStars(const Result& r, const fs::path& dir) {
    ASSERT_TRUE(r.report.is_object()) << r.log;
    // Guards the [0] below. A failed ASSERT leaves this helper only; the calling test carries on
    // with its next statement.
    ASSERT_GE(r.report["runs"].size(), 1u) << r.log;
    const nlohmann::json& run = r.report["runs"][0];
    EXPECT_EQ(run["songId"], kOwnId);
    EXPECT_EQ(run["stars"], 3);
    EXPECT_EQ(run["finished"], true);
    const std::string id = std::to_string(kOwnId);
    EXPECT_EQ(r.report["prefs"]["user_song_star_" + id], 3) << r.report["prefs"].dump(2);
    EXPECT_GT(r.report["prefs"]["user_song_best_score_" + id].get<int>(), 0);
    // The board compares catalogue songs: the own song's best never reaches the total.
    EXPECT_FALSE(r.report["prefs"].contains("User_Score") && r.report["prefs"]["User_Score"].get<int>() != 0)
        << r.report["prefs"].dump(2);
    const nlohmann::json after = ReadJson(dir / "after-play.json");
    ASSERT_TRUE(after.is_object()) << r.log;
    EXPECT_TRUE(E2e::Shows(after, "Menu Canvas/Safe Area/Main Menu/Tabs/" + kCell + "Mastered"));
}

TEST(OwnSongE2eTest, ADroppedFileIsAnalysedListedPlayedKeptAndRemoved) {
    GameRun game;
    game.SetPrefText("IS_1st_PLAYGAME", "False");
    const fs::path dir = game.dataDir();
    // The order catches the import in the act: the importing dump follows at once when the
    // progress row appears, and only then does the script wait up to 120 seconds for the finished
    // cell's Remove button.
    const std::string script =
        "0 wait-ui Main Menu/Tab Bar 60\n"
        "+0.5 tap-ui Genre Container/My songs\n"
        "+0.3 " +
        Dump(dir, "empty.json") + "+0 drop " + kSong.string() +
        "\n"
        "+0 wait-ui Content/UI_Import_Row 20\n"
        "+0 " +
        Dump(dir, "importing.json") + "+0 wait-ui " + kCell + "Remove 120\n" + "+0.5 " + Dump(dir, "added.json") +
        PlayFromTheCellAndBack(dir);
    const Result first = game.Launch({"--no-render", "--language", "English", "--autoplay", "perfect", "--input-script",
                                      game.WriteFile("drop.txt", script).string()});
    ASSERT_EQ(first.exitCode, 0) << first.log;

    const nlohmann::json empty = ReadJson(dir / "empty.json");
    EXPECT_TRUE(
        E2e::Shows(empty, "Menu Canvas/Safe Area/Main Menu/Tabs/Tab Music/Scroll View/Content/UI_Add_Song/Body/Title"));
    const nlohmann::json importing = ReadJson(dir / "importing.json");
    const nlohmann::json* row = E2e::Find(
        importing, "Menu Canvas/Safe Area/Main Menu/Tabs/Tab Music/Scroll View/Content/UI_Import_Row/Body/File");
    ASSERT_TRUE(row) << first.log;
    EXPECT_EQ((*row)["text"], "own_song.ogg");
    // The bar rose while the song was analysed and copied.
    const std::vector<int> progress = LoggedProgress(first.log);
    // Asking for three values keeps the order check below from passing on an empty or single-entry
    // list. Equal neighbours are allowed: 10, 10, 100 passes, 10, 60, 50 does not.
    ASSERT_GE(progress.size(), 3u) << first.log;
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_EQ(progress.back(), 100);

    const nlohmann::json added = ReadJson(dir / "added.json");
    ASSERT_TRUE(CellText(added, "Name")) << first.log;
    EXPECT_EQ(*CellText(added, "Name"), "Hoshikuzu Test Drive") << "the title tag names it";
    EXPECT_EQ(*CellText(added, "Artist"), "Demo Synth");
    // Exactly one entry, named 900000000, so a finished import leaves no ".part-" folder beside
    // the song.
    EXPECT_EQ(OwnEntries(dir), std::vector<std::string>{std::to_string(kOwnId)});
    ExpectPlayedToThreeStars(first, dir);

    // A restart lists it again, with its stars; two taps on the bin remove it and its files.
    // Found by the search over all songs, and under "Favorite" once its heart is tapped.
    const std::string later =
        "0 wait-ui Main Menu/Tab Bar 60\n"
        "+0.2 tap-ui Genre Bar/Search\n"
        "+0.2 type hoshikuzu\n"
        "+0.5 " +
        Dump(dir, "searched.json") +
        "+0.2 tap-ui Search/Clear\n"
        "+0.5 tap-ui Genre Container/My songs\n"
        "+0.5 tap-ui " +
        kCell +
        "Favorite\n"
        "+0.5 tap-ui Genre Container/Favorite\n"
        "+0.5 " +
        Dump(dir, "favourite.json") +
        "+0.5 tap-ui Genre Container/My songs\n"
        "+0.5 " +
        Dump(dir, "restarted.json") + "+0 tap-ui " + kCell + "Remove\n" + "+0.5 tap-ui " + kCell + "Remove\n" +
        "+0.5 " + Dump(dir, "removed.json");
    const Result second = game.Launch(
        {"--no-render", "--language", "English", "--input-script", game.WriteFile("remove.txt", later).string()});
    ASSERT_EQ(second.exitCode, 0) << second.log;
    const nlohmann::json restarted = ReadJson(dir / "restarted.json");
    ASSERT_TRUE(CellText(restarted, "Name")) << second.log;
    EXPECT_EQ(*CellText(restarted, "Name"), "Hoshikuzu Test Drive");
    EXPECT_TRUE(E2e::Shows(restarted, "Menu Canvas/Safe Area/Main Menu/Tabs/" + kCell + "Mastered"));
    const std::string songs = "Menu Canvas/Safe Area/Main Menu/Tabs/Tab Music/Scroll View/Content/";
    // Whole lists are compared, so a catalogue song slipping through the search or the favourites
    // fails the test too.
    EXPECT_EQ(E2e::ShownSongs(ReadJson(dir / "searched.json"), songs),
              std::vector<std::string>{"Hoshikuzu Test Drive"});
    EXPECT_EQ(E2e::ShownSongs(ReadJson(dir / "favourite.json"), songs),
              std::vector<std::string>{"Hoshikuzu Test Drive"});
    const nlohmann::json removed = ReadJson(dir / "removed.json");
    EXPECT_TRUE(
        E2e::ShownSongs(removed, "Menu Canvas/Safe Area/Main Menu/Tabs/Tab Music/Scroll View/Content/").empty());
    EXPECT_TRUE(OwnEntries(dir).empty()) << "its files are deleted";
    // The first run's prefs held the star and best score keys, and the heart was tapped in this
    // run, so their absence here shows that the removal cleared them.
    for (const char* key : {"user_song_star_", "user_song_best_score_", "user_song_favorite_"})
        EXPECT_FALSE(second.report["prefs"].contains(key + std::to_string(kOwnId))) << key << ": it goes with the song";
    EXPECT_NE(second.log.find("[Import] removed own song " + std::to_string(kOwnId)), std::string::npos);
}

TEST(OwnSongE2eTest, ImportFromTheCommandLineListsAndPlaysTheSong) {
    GameRun game;
    game.SetPrefText("IS_1st_PLAYGAME", "False");
    const fs::path dir = game.dataDir();
    // There is no drop step: the file comes in through --import, and the wait for the Remove
    // button covers the whole import.
    const std::string script =
        "0 wait-ui Main Menu/Tab Bar 60\n"
        "+0.5 tap-ui Genre Container/My songs\n"
        "+0 wait-ui " +
        kCell + "Remove 120\n" + "+0.5 " + Dump(dir, "added.json") + PlayFromTheCellAndBack(dir);
    const Result r = game.Launch({"--no-render", "--language", "English", "--autoplay", "perfect", "--import",
                                  kSong.string(), "--input-script", game.WriteFile("import.txt", script).string()});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    const nlohmann::json added = ReadJson(dir / "added.json");
    ASSERT_TRUE(CellText(added, "Name")) << r.log;
    EXPECT_EQ(*CellText(added, "Name"), "Hoshikuzu Test Drive");
    ExpectPlayedToThreeStars(r, dir);
}

// Runs the game on the folder with --import until `when` sees the import at the moment wanted,
// then kills it (no --max-seconds: a virtual clock would end the run before a slow machine's
// worker got there); the next start must hold no song, no leftover and say nothing of it.
void KillDuringImport(const fs::path& song, const std::function<bool(const fs::path& data)>& when) {
    // The process id keeps test processes running side by side apart. Both kills in one process
    // share the name, so whatever an earlier call left by returning early is cleared first.
    const fs::path root = fs::temp_directory_path() / ("bb-own-kill-" + std::to_string(::getpid()));
    fs::remove_all(root);
    const fs::path data = root / "data";
    fs::create_directories(data);
    // With exec the game takes the shell's place and keeps its process id. Without it the SIGKILL
    // could end the shell alone and leave the game importing.
    const std::string command = std::string("exec '") + BB_GAME_BINARY + "' --no-render --data-dir '" + data.string() +
                                "' --server http://127.0.0.1:9/ --import '" + song.string() + "' > '" +
                                (root / "killed.txt").string() + "' 2>&1";
    const char* argv[] = {"/bin/sh", "-c", command.c_str(), nullptr};
    pid_t pid = 0;
    // posix_spawn returns the error number itself, so 0 is the only success. The argument list
    // must end in a null pointer, and environ hands the child this process's environment.
    ASSERT_EQ(posix_spawn(&pid, "/bin/sh", nullptr, nullptr, const_cast<char* const*>(argv), environ), 0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    bool seen = false;
    // The short sleep matters, as the moment wanted may pass quickly; once it is seen the loop
    // ends without another sleep, and the kill follows directly. The deadline bounds an import
    // that never gets there.
    while (!seen && std::chrono::steady_clock::now() < deadline) {
        seen = when(data);
        if (!seen) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ::kill(pid, SIGKILL);
    // Waiting reaps the child and makes sure it is gone before the next start opens the same data
    // folder.
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Asserted only after the kill and the wait, so a failure here leaves no game running behind
    // the test.
    ASSERT_TRUE(seen) << "the import never reached the moment to kill it";

    const fs::path report = root / "report.json", log = root / "log.txt";
    // This start has no --import, so any own entry or import message can only stem from the killed
    // run. The log and the report lie beside the data folder, not in it.
    const std::string again = std::string("BB_LOG_QUIET=0 exec '") + BB_GAME_BINARY + "' --no-render --data-dir '" +
                              data.string() + "' --server http://127.0.0.1:9/ --max-seconds 6 --report '" +
                              report.string() + "' > '" + log.string() + "' 2>&1";
    ASSERT_EQ(std::system(again.c_str()), 0);
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_TRUE(OwnEntries(data).empty()) << "no half song and no leftover";
    for (const char* odd : {"[warning] [Import]", "[error] [Import]", "Added to My songs"})
        EXPECT_EQ(text.str().find(odd), std::string::npos) << odd << "\n" << text.str();
    fs::remove_all(root);
}

// With a null file any ".part-" folder will do; otherwise that folder must already hold the file.
// Existence is enough, whatever the file's size, so a copy still being written counts. The game
// changes the folder while this reads it: a listing error just gives false, and the caller polls
// again.
bool HasPart(const fs::path& data, const char* file) {
    std::error_code error;
    for (fs::directory_iterator it(data / "own", error), end; !error && it != end; it.increment(error))
        if (it->path().filename().string().starts_with(".part-") && (!file || fs::exists(it->path() / file)))
            return true;
    return false;
}

// Five minutes of the song looped: long enough that the analysis and the copy take a while.
fs::path LongSong(const fs::path& to) {
    SF_INFO in{};
    SNDFILE* source = sf_open(kSong.c_str(), SFM_READ, &in);
    // A frame is one sample for each channel, so the buffer needs frames times channels: 1000
    // stereo frames take 2000 floats.
    std::vector<float> samples(static_cast<size_t>(in.frames * in.channels));
    sf_readf_float(source, samples.data(), in.frames);
    sf_close(source);
    SF_INFO out{};
    out.samplerate = in.samplerate;
    out.channels = in.channels;
    // Written as WAV, which fits the "audio.wav" that the second kill waits for.
    out.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* target = sf_open(to.c_str(), SFM_WRITE, &out);
    // The same buffer is written twelve times, so only one pass of the song is held in memory.
    for (int i = 0; i < 12; ++i) sf_writef_float(target, samples.data(), in.frames);
    sf_close(target);
    return to;
}

// The first kill comes as soon as a ".part-" folder exists, the second once the audio file has
// appeared in it. Each works on a fresh data folder, and the long file is shared. A failed ASSERT
// inside KillDuringImport returns from that function only, so the file is still removed at the
// end.
TEST(OwnSongE2eTest, AKillDuringTheAnalysisOrTheCopyLeavesNoHalfSong) {
    const fs::path song = LongSong(fs::temp_directory_path() / ("bb-own-long-" + std::to_string(::getpid()) + ".wav"));
    KillDuringImport(song, [](const fs::path& data) { return HasPart(data, nullptr); });
    KillDuringImport(song, [](const fs::path& data) { return HasPart(data, "audio.wav"); });
    fs::remove(song);
}

}  // namespace
