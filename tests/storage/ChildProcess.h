#pragma once
// A forked child with a pipe back to the test, for killing a process at a random moment: body runs
// in the child with the console off and the pipe's writing end, and never returns into the test
// (the child exits 0 after it); the parent keeps the reading end. Fork only with no thread of the
// test's own running (a store open in the parent has its writer thread: close it first).
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/core/Log.h"

struct ChildProcess {
    pid_t pid = -1;
    int reader = -1;  // -1: no child was made

    template <class Body>
    static ChildProcess Fork(Body&& body) {
        int fds[2];
        if (::pipe(fds) != 0) return {};
        const pid_t pid = ::fork();
        if (pid < 0) {
            ::close(fds[0]);
            ::close(fds[1]);
            return {};
        }
        if (pid == 0) {
            ::close(fds[0]);
            Engine::Debug::SetConsoleEnabled(false);
            body(fds[1]);
            ::_exit(0);
        }
        ::close(fds[1]);
        return {pid, fds[0]};
    }

    // SIGKILL (when kill is set) and reap; the exit code, or -1 when it did not exit by itself.
    int Wait(bool kill = false) {
        if (kill) ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    ~ChildProcess() {
        if (reader >= 0) ::close(reader);
    }
    ChildProcess(pid_t p = -1, int r = -1) : pid(p), reader(r) {}
    ChildProcess(ChildProcess&& other) noexcept : pid(other.pid), reader(other.reader) { other.reader = -1; }
    ChildProcess& operator=(ChildProcess&&) = delete;
    ChildProcess(const ChildProcess&) = delete;
};
