// The board walked from outside against the real leaderboard server: a song is played, the board
// opens from the results, the player goes home, opens it from the profile tab and finds their own
// row with the run's total, changes the name, and the board the server sends back shows it.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "e2e/BoardServer.h"
#include "e2e/GameRun.h"
#include "e2e/UiDumpQuery.h"
#include "platform/storage/PlayerPrefs.h"

namespace E2e {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string Text(const nlohmann::json& dump, const std::string& path) {
    const nlohmann::json* e = Find(dump, path);
    return e ? e->value("text", "<no text>") : "<missing>";
}

TEST(LeaderboardE2eTest, PlayThenTheBoardShowsTheTotalAndTheNewName) {
    GameRun run;
    constexpr int kSeeded = 12;  // the player ranks below them: their row comes after the top ten
    BoardServer board(run.dataDir().parent_path(), kSeeded);
    ASSERT_FALSE(board.url().empty()) << ReadAll(run.dataDir().parent_path() / "board.log");
    run.WriteSong(EvenSong(3, 12, 0.5f));

    const fs::path out = run.dataDir();
    const std::string ownRow = "PopupLeaderboard/Panel/List/ItemLeaderboard[10]";
    // Generous time-outs: without rendering a game second passes in very little real time.
    const std::string script =
        "0 wait-ui PopupGameOver/Panel/Home 120\n"
        "+1 tap-ui PopupGameOver/Panel/Leaderboard\n"
        "+0 wait-ui " +
        ownRow +
        "/Highlight 600\n"
        "+0.5 dump-ui " +
        (out / "results.json").string() +
        "\n"
        "+0 tap-ui PopupLeaderboard/Panel/Close\n"
        "+0.6 tap-ui PopupGameOver/Panel/Home\n"
        "+0 wait-ui Main Menu/Tab Bar 120\n"
        "+0.5 tap-text Profile\n"
        "+0.8 tap-ui Main Page/Leaderboard\n"
        "+0 wait-ui " +
        ownRow +
        "/Highlight 600\n"
        "+0.5 dump-ui " +
        (out / "board.json").string() +
        "\n"
        "+0 tap-text Change name\n"
        "+0.6 tap-ui Name Panel/Dialog/Name Input\n"
        "+0.2 type Neon Ace\n"
        "+0.2 key Return\n"
        "+0.1 wait-ui " +
        ownRow +
        "/Highlight 600\n"
        "+0.5 dump-ui " +
        (out / "renamed.json").string() + "\n";
    const Result r = run.Play({"--no-render", "--autoplay", "perfect", "--language", "English", "--leaderboard",
                               board.url(), "--input-script", run.WriteFile("board.txt", script).string()});
    ASSERT_EQ(r.exitCode, 0) << r.log;

    Engine::PlayerPrefs::Open(out / "prefs.db");
    const int total = Engine::PlayerPrefs::GetInt("User_Score", 0);
    const int best = Engine::PlayerPrefs::GetInt("user_song_best_score_3", 0);
    Engine::PlayerPrefs::Close();
    EXPECT_GT(best, 0);
    EXPECT_EQ(total, best) << "one song played: the total is its best";

    const nlohmann::json results = ReadJson(out / "results.json");
    ASSERT_TRUE(results.is_object()) << r.log;
    EXPECT_EQ(Text(results, ownRow + "/Score"), std::to_string(total)) << "opened from the results, over them";

    const nlohmann::json before = ReadJson(out / "board.json");
    ASSERT_TRUE(before.is_object()) << r.log;
    EXPECT_EQ(Text(before, ownRow + "/Rank"), std::to_string(kSeeded + 1));
    EXPECT_EQ(Text(before, ownRow + "/Score"), std::to_string(total));
    EXPECT_TRUE(Text(before, ownRow + "/Name").starts_with("Player")) << "the default name until one is set";
    EXPECT_FALSE(Shows(before, "PopupLeaderboard/Panel/List/ItemLeaderboard[9]/Highlight"));

    const nlohmann::json after = ReadJson(out / "renamed.json");
    ASSERT_TRUE(after.is_object()) << r.log;
    EXPECT_EQ(Text(after, ownRow + "/Name"), "Neon Ace");
    EXPECT_EQ(Text(after, ownRow + "/Score"), std::to_string(total));
    EXPECT_TRUE(Shows(after, ownRow + "/Highlight"));
    EXPECT_FALSE(Shows(after, "PopupLeaderboard/Name Panel")) << "the name panel closed";
}

// Neither a name nor a score locks the player out: a name stored with a pasted tab is put right
// before it is sent, a total above the server's ceiling is refused yet the board still reads (the
// player's row at the best the server keeps), the name change stays offered, and a name too long
// for the board is cut to what it takes.
TEST(LeaderboardE2eTest, ANameWithATabAndATotalAboveTheCeilingStillShowTheBoard) {
    GameRun run;
    constexpr int kSeeded = 3;
    BoardServer board(run.dataDir().parent_path(), kSeeded, "--max-score 10");
    ASSERT_FALSE(board.url().empty()) << ReadAll(run.dataDir().parent_path() / "board.log");
    run.WriteSong(EvenSong(3, 12, 0.5f));
    run.SetPrefText("User_Name", "Ann\tLee");

    const fs::path out = run.dataDir();
    const std::string ownRow = "PopupLeaderboard/Panel/List/ItemLeaderboard[3]";
    const std::string longName(30, 'x');
    const std::string script =
        "0 wait-ui PopupGameOver/Panel/Home 120\n"
        "+1 tap-ui PopupGameOver/Panel/Leaderboard\n"
        "+0 wait-ui " +
        ownRow +
        "/Highlight 600\n"
        "+0.5 dump-ui " +
        (out / "refused.json").string() +
        "\n"
        "+0 tap-text Change name\n"
        "+0.6 tap-ui Name Panel/Dialog/Name Input\n"
        "+0.2 type " +
        longName +
        "\n"
        "+0.2 key Return\n"
        "+0.1 wait-ui " +
        ownRow +
        "/Highlight 600\n"
        "+0.5 dump-ui " +
        (out / "renamed.json").string() + "\n";
    const Result r = run.Play({"--no-render", "--autoplay", "perfect", "--language", "English", "--leaderboard",
                               board.url(), "--input-script", run.WriteFile("board.txt", script).string()});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_GT(r.report["prefs"]["User_Score"].get<int>(), 10) << "the total is above the board's ceiling";

    const nlohmann::json refused = ReadJson(out / "refused.json");
    ASSERT_TRUE(refused.is_object()) << r.log;
    EXPECT_EQ(Text(refused, ownRow + "/Name"), "AnnLee");
    EXPECT_EQ(Text(refused, ownRow + "/Score"), "0") << "the best the board keeps";
    EXPECT_EQ(Text(refused, ownRow + "/Rank"), std::to_string(kSeeded + 1));
    EXPECT_TRUE(Shows(refused, "PopupLeaderboard/Panel/Change Name"));

    const nlohmann::json renamed = ReadJson(out / "renamed.json");
    ASSERT_TRUE(renamed.is_object()) << r.log;
    EXPECT_EQ(Text(renamed, ownRow + "/Name"), std::string(24, 'x'));
    EXPECT_EQ(r.report["prefs"]["User_Name"], std::string(24, 'x'));
    const std::string log = ReadAll(run.dataDir().parent_path() / "board.log");
    EXPECT_NE(log.find("score is above the ceiling"), std::string::npos) << log;
    EXPECT_EQ(log.find("token="), std::string::npos) << "the token is never logged";
}

}  // namespace
}  // namespace E2e
