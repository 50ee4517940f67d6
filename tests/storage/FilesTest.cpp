/*
 * Checks the file helpers against real temporary folders: whole-file reads and writes, moves,
 * folder creation and reads confined to a packaged folder. A write goes to a marked temp file and
 * is then renamed over the target, so tests look at the target's content and also count names
 * holding the marker. WriteRaw plants files without the helpers, to stage what a dead writer
 * leaves. One test forks a real writer and kills it at varied moments, reading the result once the
 * child is gone.
 */
#include "platform/storage/Files.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <random>

#include "platform/core/Log.h"
#include "storage/TempFolder.h"

namespace Files = Engine::Files;
namespace fs = std::filesystem;

namespace {

// Bypasses the helpers under test, so the planted file gets no temp name and no rename; binary
// mode keeps the bytes as given.
void WriteRaw(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary);
    out << text;
}

// Looks at names directly in dir and does not descend into subfolders, so a count says nothing
// about deeper writes.
int CountTempFiles(const fs::path& dir) {
    int n = 0;
    for (const auto& e : fs::directory_iterator(dir)) {
        if (e.path().filename().string().find(Files::kTempMarker) != std::string::npos) ++n;
    }
    return n;
}

}  // namespace

TEST(Files, TextAndBytesRoundTripAndMissingReadsEmpty) {
    TempFolder dir;
    // A missing text file reads the same as an empty one; ReadBytes returns an optional, which
    // keeps the two apart.
    EXPECT_EQ(Files::ReadText(dir / "missing.txt"), "");
    EXPECT_FALSE(Files::ReadBytes(dir / "missing.bin").has_value());

    // Neither sub nor deeper exists yet, so the write has to make the parent folders.
    ASSERT_TRUE(Files::WriteText(dir / "sub/deeper/song.json", "{\"Id\":7}"));
    EXPECT_EQ(Files::ReadText(dir / "sub/deeper/song.json"), "{\"Id\":7}");

    // Zero bytes at the start and in the middle would cut the data short if it were handled as a C
    // string.
    const std::vector<uint8_t> bytes = {0, 1, 0xff, 0, 42};
    ASSERT_TRUE(Files::WriteBytes(dir / "clip.bin", bytes));
    EXPECT_EQ(Files::ReadBytes(dir / "clip.bin"), bytes);
    ASSERT_TRUE(Files::WriteBytes(dir / "empty.bin", {}));
    // An empty file gives an optional that holds an empty vector, not nullopt.
    EXPECT_EQ(Files::ReadBytes(dir / "empty.bin"), std::vector<uint8_t>{});
    EXPECT_EQ(CountTempFiles(dir.Path()), 0);
}

TEST(Files, LeftoverTempFileOfACrashedWriterIsIgnored) {
    TempFolder dir;
    const fs::path target = dir / "list_song.txt";
    ASSERT_TRUE(Files::WriteText(target, "old complete text"));
    // What a writer killed between write and rename leaves behind.
    WriteRaw(fs::path(target).concat(std::string(Files::kTempMarker) + "dead00000000"), "new half");

    EXPECT_EQ(Files::ReadText(target), "old complete text");
    ASSERT_TRUE(Files::WriteText(target, "new complete text"));
    EXPECT_EQ(Files::ReadText(target), "new complete text");
    EXPECT_EQ(CountTempFiles(dir.Path()), 1);  // only the dead writer's file
}

// A writer killed at random moments never leaves a file that is partly old and partly new.
TEST(Files, KilledWriterLeavesOldOrNewFileWhole) {
    TempFolder dir;
    const fs::path target = dir / "big.bin";
    // 4 << 20 is 4194304 bytes, large enough that a kill has a good chance of landing inside a
    // write.
    constexpr size_t kSize = 4 << 20;
    // Written before the first fork, so a whole file exists even if a child dies before finishing
    // one write.
    ASSERT_TRUE(Files::WriteBytes(target, std::vector<uint8_t>(kSize, 'A')));
    std::mt19937 rng(17);
    for (int round = 0; round < 8; ++round) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // The child loops until killed and so never returns into the test. Even rounds write B
            // and odd ones A; the parent waits 5000 to 44999 microseconds before the kill.
            for (int i = 0;; ++i) Files::WriteBytes(target, std::vector<uint8_t>(kSize, i % 2 ? 'A' : 'B'));
        }
        ::usleep(static_cast<useconds_t>(5000 + rng() % 40000));
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        const auto bytes = Files::ReadBytes(target);
        ASSERT_TRUE(bytes.has_value());
        ASSERT_EQ(bytes->size(), kSize);
        // Either letter is accepted, but one differing byte means two writes were mixed.
        EXPECT_TRUE(std::all_of(bytes->begin(), bytes->end(), [&](uint8_t b) { return b == bytes->front(); }));
    }
}

TEST(Files, MoveExistsAndCreateFolder) {
    TempFolder dir;
    ASSERT_TRUE(Files::CreateFolder(dir / "a/b/c"));
    EXPECT_TRUE(Files::CreateFolder(dir / "a/b/c"));  // already there
    EXPECT_TRUE(Files::Exists(dir / "a/b/c"));

    ASSERT_TRUE(Files::WriteText(dir / "from.txt", "moved"));
    ASSERT_TRUE(Files::WriteText(dir / "a/to.txt", "replaced"));
    ASSERT_TRUE(Files::Move(dir / "from.txt", dir / "a/to.txt"));
    EXPECT_FALSE(Files::Exists(dir / "from.txt"));
    EXPECT_EQ(Files::ReadText(dir / "a/to.txt"), "moved");

    Engine::LogCapture log;
    EXPECT_FALSE(Files::Move(dir / "nothing.txt", dir / "x.txt"));
    // Counted before the CreateFolder failure below, so this covers the failed move alone.
    EXPECT_EQ(log.CountLevel(Engine::LogLevel::Error), 1);
    WriteRaw(dir / "plain", "x");
    // A regular file stands where the parent folder should be.
    EXPECT_FALSE(Files::CreateFolder(dir / "plain/sub"));
}

TEST(Files, FoldersCanBeSetAndPackagedReadsStayInside) {
    TempFolder dir;
    Files::SetWritableFolder(dir / "data");
    EXPECT_EQ(Files::WritableFolder(), dir / "data");
    EXPECT_TRUE(fs::is_directory(dir / "data"));

    Files::SetPackagedFolder(dir / "assets");
    ASSERT_TRUE(Files::WriteText(dir / "assets/Data/config.txt", "packaged"));
    WriteRaw(dir / "secret.txt", "secret");
    EXPECT_EQ(Files::ReadPackagedText("Data/config.txt"), "packaged");
    EXPECT_EQ(Files::ReadPackagedBytes("Data/config.txt"),
              (std::vector<uint8_t>{'p', 'a', 'c', 'k', 'a', 'g', 'e', 'd'}));
    EXPECT_EQ(Files::ReadPackagedText("Data/missing.txt"), "");

    Engine::LogCapture log;
    // The first, second and third paths lead to secret.txt, which exists, so a failed read means
    // refusal and not a missing file. In the second, Data cancels one step up and the other leaves
    // the assets folder.
    const std::vector<std::string> refused = {"../secret.txt", "Data/../../secret.txt", (dir / "secret.txt").string(),
                                              ""};
    for (const std::string& bad : refused) {
        EXPECT_FALSE(Files::ReadPackagedBytes(bad).has_value()) << bad;
    }
    EXPECT_TRUE(log.Contains("Files: refused packaged path ../secret.txt"));
}
