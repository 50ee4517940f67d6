/*
 * Runs redis-server as a child process and talks to it through hiredis. The constructor picks a
 * port and calls Spawn, which starts the program and polls it with PING through Command until it
 * answers, exits or runs out of time. A pid_ above zero stands for a child still to be killed and
 * reaped, and ready_ turns true only after a PONG. Stop resets both, so calling it again does
 * nothing.
 */
#include "server/RedisProcess.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <thread>

#include <fcntl.h>
#include <hiredis/hiredis.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// Binds `port` on loopback (0: any free one) and gives back the port bound, 0 when it is taken.
int BindLoopback(int port) {
    const int sock = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    socklen_t length = sizeof address;
    int bound = 0;
    if (::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(sock, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        bound = ntohs(address.sin_port);
    ::close(sock);
    // The socket is closed by now, so the port was free a moment ago but is not held for the
    // caller. A failed socket call ends here too, with 0, because bind then fails.
    return bound;
}

// A cluster node also listens on its port + 10000 (the cluster bus), so both must be free and the
// second must exist: the kernel's free ports run up to 60999.
constexpr int kClusterBusOffset = 10000;

// Asks the kernel for a port until the one 10000 above it can be bound as well: 42000 needs 52000,
// while 58000 is passed over because 68000 is beyond 65535. Gives 0 when no port was found.
int FreeLoopbackPort(bool withClusterBus) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        const int port = BindLoopback(0);
        if (!withClusterBus) return port;
        if (port != 0 && port + kClusterBusOffset <= 65535 && BindLoopback(port + kClusterBusOffset) != 0) return port;
    }
    return 0;
}

std::string ReplyText(const redisReply* reply) {
    switch (reply->type) {
        case REDIS_REPLY_INTEGER: return std::to_string(reply->integer);
        case REDIS_REPLY_ARRAY: {
            std::string text;
            for (size_t i = 0; i < reply->elements; ++i) text += ReplyText(reply->element[i]) + "\n";
            return text;
        }
        case REDIS_REPLY_NIL: return "(nil)";
        // Strings, statuses and errors carry their text in str; using the length keeps bytes after
        // a NUL.
        default: return std::string(reply->str, reply->len);
    }
}

}  // namespace

// A given port is tried again unchanged, a free one is picked anew for each attempt. Failure
// throws nothing here: the caller has to check that Port() is not 0.
RedisProcess::RedisProcess(const std::filesystem::path& folder, int port, std::vector<std::string> options) {
    std::filesystem::create_directories(folder);
    const bool clusterNode = std::find(options.begin(), options.end(), "--cluster-enabled") != options.end();
    // A free port may be taken again before Redis binds it: then another one.
    for (int attempt = 0; attempt < kStartAttempts && !ready_; ++attempt) {
        port_ = port ? port : FreeLoopbackPort(clusterNode);
        Spawn(folder, options);
    }
}

void RedisProcess::Spawn(const std::filesystem::path& folder, const std::vector<std::string>& options) {
    // Running in the foreground keeps pid_ the server's own process. A daemonized server would
    // fork away, and Stop would kill the wrong one.
    std::vector<std::string> args = {"redis-server",
                                     "--port",
                                     std::to_string(port_),
                                     "--bind",
                                     "127.0.0.1",
                                     "--save",
                                     "",
                                     "--appendonly",
                                     "no",
                                     "--dir",
                                     folder.string(),
                                     "--daemonize",
                                     "no",
                                     "--logfile",
                                     (folder / "redis.log").string()};
    args.insert(args.end(), options.begin(), options.end());
    // These pointers lead into the strings of args, which must stay alive and unchanged until
    // posix_spawnp returns.
    std::vector<char*> argv;
    for (std::string& word : args) argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    if (posix_spawnp(&pid_, "redis-server", &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    // Counts the sleeps alone, 500 of 10 ms for 5000, so slow PINGs make the real wait longer.
    for (int waited = 0; pid_ > 0 && waited < kStartWaitMs; waited += 10) {
        if (Command({"PING"}) == "PONG") {
            ready_ = true;
            return;
        }
        // A match means the child has been reaped, so its pid may be reused; clearing pid_ keeps
        // Stop from killing a stranger.
        if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
            pid_ = -1;  // it exited: the port was taken, or redis-server is missing
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Reached with no child when the spawn failed, or with one that never answered, which must go
    // before the next attempt.
    Stop();
}

void RedisProcess::Stop() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);  // nothing of it is kept, so there is nothing to shut down gracefully
    // Blocks until the process is gone, so a new Redis can be started on the same port right after
    // Stop.
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
    ready_ = false;
}

// Connects anew for each call, so no connection outlives a restart of the server.
std::string RedisProcess::Command(const std::vector<std::string>& words) const {
    redisContext* context = redisConnectWithTimeout("127.0.0.1", port_, timeval{1, 0});
    std::string text;
    if (context != nullptr && context->err == 0) {
        std::vector<const char*> argv;
        std::vector<size_t> lengths;
        for (const std::string& word : words) {
            argv.push_back(word.data());
            lengths.push_back(word.size());
        }
        // Words go out with their lengths, each as one argument: "not a board" stays a single
        // value, blanks included.
        auto* reply = static_cast<redisReply*>(
            redisCommandArgv(context, static_cast<int>(words.size()), argv.data(), lengths.data()));
        if (reply != nullptr) text = ReplyText(reply);
        // Both this and redisFree accept null, so the failed paths need no branch of their own.
        freeReplyObject(reply);
    }
    redisFree(context);
    return text;
}
