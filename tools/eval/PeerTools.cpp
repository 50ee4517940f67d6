/*
 * Runs external programs and hands back what they print. Capture starts one child, drains its
 * output through a pipe and accepts the text only after a normal exit with status 0. RunPeer uses
 * it three times in turn and parses the numbers, while RunEssentia passes the text on as it is.
 * Every call blocks until its child has ended.
 */
#include "eval/PeerTools.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <sstream>

extern char** environ;

namespace Eval {
namespace {

// Standard output of the program; nothing when it cannot be started or fails.
std::optional<std::string> Capture(std::vector<std::string> args) {
    int out[2];
    if (pipe(out) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY,
                                     0);  // node exits on a read-only stderr
    std::vector<char*> argv;
    // The pointers refer to the strings in args, which Capture owns as a by-value parameter, so
    // they stay valid through the spawn. The list must end in a null pointer.
    argv.reserve(args.size() + 1);
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int started = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent has to drop its write end before reading, or read would never report the end of
    // the output.
    close(out[1]);
    std::string text;
    if (started == 0) {
        char buffer[4096];
        ssize_t got;
        while ((got = read(out[0], buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(got));
    }
    close(out[0]);
    if (started != 0) return std::nullopt;
    int status = 0;
    // Waiting comes after the pipe is drained, since a child with more output than the pipe holds
    // would block and never exit.
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return text;
}

// Stops at the first text that is not a number and keeps the times before it.
std::vector<double> Times(const std::string& text) {
    std::vector<double> times;
    std::istringstream lines(text);
    double t;
    while (lines >> t) times.push_back(t);
    return times;
}

}  // namespace

PeerResult RunPeer(const std::string& audioPath) {
    PeerResult peer;
    const auto start = std::chrono::steady_clock::now();
    std::optional<std::string> beats = Capture({"aubiotrack", "-i", audioPath});
    // Taken before the other two programs start, so it covers aubiotrack alone.
    peer.trackSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::optional<std::string> onsets = Capture({"aubioonset", "-i", audioPath});
    // Debian's aubio-tools has no aubiotempo program; its "aubio tempo" prints "<bpm> bpm".
    std::optional<std::string> tempo = Capture({"aubio", "tempo", audioPath});
    // Beats and onsets are both required. The tempo is optional, and bpm stays 0 without it.
    if (!beats || !onsets) return peer;
    peer.ran = true;
    peer.beats = Times(*beats);
    peer.onsets = Times(*onsets);
    if (tempo) peer.bpm = std::strtod(tempo->c_str(), nullptr);
    return peer;
}

// Going through env sets NODE_PATH for the child only and leaves this process's environment alone.
std::optional<std::string> RunEssentia(const std::string& audioPath, const std::string& nodeModules) {
    return Capture({"env", "NODE_PATH=" + nodeModules, "node", BB_ESSENTIA_SCRIPT, audioPath});
}

}  // namespace Eval
