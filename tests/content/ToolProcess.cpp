/*
 * Starts the content tool with posix_spawn and reads its output through pipes. Run collects both
 * streams until they close and then reaps the child; Start returns after the first output line and
 * leaves the child running until Stop ends it.
 */
#include "content/ToolProcess.h"

#include <csignal>
#include <cstdlib>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace ToolProcess {

namespace {

// errFd null: the child's standard error goes to the file errPath.
pid_t Spawn(const std::vector<std::string>& args, int& outFd, int* errFd, const std::string& errPath = "/dev/null") {
    int out[2];
    int err[2] = {-1, -1};
    if (pipe(out) != 0 || (errFd != nullptr && pipe(err) != 0)) std::abort();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    // The child drops its copy of the read end, and keeps the write end as its standard output.
    posix_spawn_file_actions_addclose(&actions, out[0]);
    if (errFd != nullptr) {
        posix_spawn_file_actions_adddup2(&actions, err[1], 2);
        posix_spawn_file_actions_addclose(&actions, err[0]);
    } else {
        posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    }
    std::vector<std::string> words = {BB_CONTENT_TOOL};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // The pointers refer to the strings in words, which must stay alive and unchanged until the
    // spawn.
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    // The parent must give up its write end, or reading would never reach end of file after the
    // child exits.
    close(out[1]);
    outFd = out[0];
    if (errFd != nullptr) {
        close(err[1]);
        *errFd = err[0];
    }
    return pid;
}

}  // namespace

Result Run(const std::vector<std::string>& args) {
    int outFd = -1;
    int errFd = -1;
    Result result;
    pid_t pid = Spawn(args, outFd, &errFd);
    if (pid < 0) return result;
    // Both pipes are drained together so that a full one never blocks the child.
    pollfd fds[2] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
    std::string* sinks[2] = {&result.out, &result.err};
    int open = 2;
    while (open > 0) {
        poll(fds, 2, -1);
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            char buffer[4096];
            ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n <= 0) {
                close(fds[i].fd);
                // poll skips negative descriptors, so the finished pipe is ignored while the other
                // one is drained.
                fds[i].fd = -1;
                --open;
            } else {
                sinks[i]->append(buffer, static_cast<size_t>(n));
            }
        }
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A child killed by a signal has no exit code and is reported as -1.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

Running Start(const std::vector<std::string>& args, const std::string& errPath) {
    Running running;
    running.pid = Spawn(args, running.outFd, nullptr, errPath);
    // Reads one byte at a time so that nothing after the newline is consumed. This blocks until a
    // line arrives or the child closes its output, in which case firstLine holds whatever came
    // before.
    char c = 0;
    while (running.pid > 0 && read(running.outFd, &c, 1) == 1 && c != '\n') running.firstLine += c;
    return running;
}

void Stop(Running& running) {
    if (running.pid <= 0) return;
    kill(running.pid, SIGTERM);
    int status = 0;
    waitpid(running.pid, &status, 0);
    close(running.outFd);
    // Makes a second Stop do nothing, so the pid is not signalled again after it has been reaped.
    running.pid = -1;
}

}  // namespace ToolProcess
