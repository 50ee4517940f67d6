// One game per data folder: the lock itself, and the real game refusing a second start.
#include "platform/storage/InstanceLock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/core/Log.h"
#include "storage/TempFolder.h"

using Engine::InstanceLock;
namespace fs = std::filesystem;

// Both holders live in this one process, so the refusal has to work between two Acquire calls and
// not just between two processes.
TEST(InstanceLockTest, SecondHolderIsRefusedUntilTheFirstLetsGo) {
    TempFolder dir;
    std::string refusal;
    auto first = InstanceLock::Acquire(dir.Path(), refusal);
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->Held());
    {
        Engine::LogCapture log;
        // A refusal returns null and puts the reason in the string; the log line carries the same
        // text behind a prefix.
        EXPECT_EQ(InstanceLock::Acquire(dir.Path(), refusal), nullptr);
        EXPECT_EQ(refusal, "Beatbound is already running with the data folder " + dir.Path().string() +
                               "; close it before starting another.");
        EXPECT_TRUE(log.Contains("InstanceLock: " + refusal));
    }
    TempFolder other;
    std::string none;
    EXPECT_TRUE(InstanceLock::Acquire(other.Path(), none)) << "another folder is another game";
    // Letting go of the object releases the folder without the process ending.
    first.reset();
    auto again = InstanceLock::Acquire(dir.Path(), refusal);
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->Held());
}

#ifdef BB_GAME_BINARY
namespace {

// The game with its stderr in a file; returns the pid.
pid_t StartGame(const fs::path& data, const fs::path& errors, const std::vector<std::string>& extra) {
    // Extra arguments follow the fixed ones, and the strings must outlive the argv pointers taken
    // from them below.
    std::vector<std::string> args = {BB_GAME_BINARY, "--no-render", "--data-dir", data.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    const pid_t pid = ::fork();
    // The parent leaves here, also with -1 when fork failed; the caller checks for that.
    if (pid != 0) return pid;
    // Truncated on each start, so the text read back belongs to this run.
    const int fd = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(fd, 2);
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    // execv needs the closing null. If it fails, the child exits with 127, which cannot pass for
    // the expected 2 or 0.
    argv.push_back(nullptr);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ::execv(argv[0], argv.data());
    ::_exit(127);
}

// Blocks until the child ends and reaps it; -1 means a signal ended it, as no exit status is
// negative.
int Wait(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Opens without O_CREAT, so probing before the game has made its file reports unlocked and creates
// nothing.
bool Locked(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_RDWR);
    if (fd < 0) return false;
    // LOCK_NB makes the probe return at once. If it does get the lock, closing the descriptor
    // drops it again.
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    return held;
}

std::string Read(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

// A second game on the same folder stops at once with the reason and a failing exit; the lock
// dies with the first game however it ends, so the next start is not refused.
TEST(InstanceLockTest, TheGameRefusesASecondInstanceOnTheSameDataFolder) {
    TempFolder dir;
    const fs::path data = dir / "data";
    const pid_t first = StartGame(data, dir / "first.err", {"--max-seconds", "60"});
    ASSERT_GT(first, 0);
    // Polls up to 400 times 25 ms, about 10 seconds, for the first game to take the lock; starting
    // the second earlier could let it win.
    for (int i = 0; i < 400 && !Locked(data / InstanceLock::kFileName); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    ASSERT_TRUE(Locked(data / InstanceLock::kFileName)) << Read(dir / "first.err");

    const pid_t second = StartGame(data, dir / "second.err", {"--max-seconds", "60"});
    EXPECT_EQ(Wait(second), 2);
    EXPECT_NE(Read(dir / "second.err").find("Beatbound is already running with the data folder " + data.string()),
              std::string::npos)
        << Read(dir / "second.err");

    ::kill(first, SIGKILL);
    // Waiting for the killed process makes sure its descriptors, and the lock with them, are gone
    // before the third start.
    Wait(first);
    const pid_t third = StartGame(data, dir / "third.err", {"--max-seconds", "0.5", "--fixed-dt", "0.05"});
    EXPECT_EQ(Wait(third), 0) << Read(dir / "third.err");
}
#endif
