// beatbound-leaderboard as a process: its first line, a clean stop on SIGTERM, the key file, the
// seed, and no acknowledged submission lost when it is killed outright.
#include <atomic>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <regex>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "content/TempFolder.h"
#include "server/BoardStore.h"
#include "server/LeaderboardClient.h"
#include "server/RedisProcess.h"
#include "server/RequestCheck.h"

// Passed to posix_spawn so that the server inherits this process's environment. POSIX leaves the
// declaration of this variable to the program.
extern char** environ;

namespace {

using LeaderboardClient::Get;
using LeaderboardClient::Query;

// The server with standard output on a pipe (its first line read) and standard error in a file.
struct ServerProcess {
    // -1 stands for no child to signal or reap: the spawn failed, or Stop has already reaped it.
    pid_t pid = -1;
    int outFd = -1;
    std::string firstLine;
    // Stays 0 unless the first line is the full announcement, so a nonzero port tells a test that
    // the server is up and listening.
    int port = 0;

    // Blocks until the child has written one full line or closed its output, so a test can send
    // requests as soon as this returns with a port.
    ServerProcess(std::vector<std::string> args, const std::string& errPath) {
        int out[2];
        if (pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        // O_TRUNC empties the file at each start, so when a test starts several servers in turn,
        // the log holds what the latest one wrote.
        posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        args.insert(args.begin(), BB_LEADERBOARD_SERVER);
        // These pointers borrow the text held in args, so they are taken after the insert above,
        // which may move the strings. The null pointer marks the end for the child.
        std::vector<char*> argv;
        for (std::string& word : args) argv.push_back(word.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        // The child now holds its own copy of the write end. If this one stayed open, reading
        // would never reach end of file after the child exits, and both the loop below and
        // RestOfOutput would hang.
        close(out[1]);
        outFd = out[0];
        // Reading byte by byte stops exactly after the newline, so whatever follows stays in the
        // pipe for RestOfOutput.
        char c = 0;
        while (pid > 0 && read(outFd, &c, 1) == 1 && c != '\n') firstLine += c;
        std::smatch match;
        if (std::regex_match(firstLine, match, std::regex(R"(Listening on http://127\.0\.0\.1:(\d+)/)")))
            port = std::stoi(match[1]);
    }
    // Covers a test that leaves early on a failed ASSERT. After an explicit Stop the pid is -1 and
    // this does nothing.
    ~ServerProcess() { Stop(SIGKILL); }

    // Sends the signal and reaps; returns the exit status, or -1 when killed by a signal.
    int Stop(int signal) {
        // kill() treats -1 and 0 as groups of processes, so without a child the call must not be
        // reached.
        if (pid <= 0) return -1;
        // Signal 0 delivers nothing, so Stop(0) simply waits for a process that ends by itself.
        kill(pid, signal);
        int status = 0;
        waitpid(pid, &status, 0);
        // A reaped pid may be given to another process, so it is forgotten before the destructor
        // could signal it.
        pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // Reads to end of file, which comes once the child is gone, so call it after Stop or for a
    // process that exits by itself. It closes the pipe and so can be called once.
    std::string RestOfOutput() {
        std::string rest;
        char buffer[256];
        ssize_t n = 0;
        while ((n = read(outFd, buffer, sizeof buffer)) > 0) rest.append(buffer, static_cast<size_t>(n));
        close(outFd);
        return rest;
    }
};

// A file that cannot be opened gives an empty string instead of an error.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class ServerProcessTest : public testing::Test {
protected:
    // The path is the same for every server within one test, which lets a second server open the
    // board that the first one left.
    std::string Db() const { return "sqlite:" + (folder_.Path() / "board.db").string(); }
    std::string Err() const { return (folder_.Path() / "err.log").string(); }
    TempFolder folder_;
};

TEST_F(ServerProcessTest, AnnouncesItsAddressAndStopsCleanlyOnSigterm) {
    ServerProcess server({"--port", "0", "--store", Db(), "--seed", "25"}, Err());
    ASSERT_NE(server.port, 0) << server.firstLine;
    auto answer = Get(server.port, "topcore", Query{});
    ASSERT_EQ(answer.status, 200);
    // 25 seeded players plus the one this request enters make 26, while the list itself holds ten.
    EXPECT_EQ(answer.body["total"], 26);
    EXPECT_EQ(answer.body["listuser"].size(), 10u);
    EXPECT_EQ(server.Stop(SIGTERM), 0);
    EXPECT_EQ(server.RestOfOutput(), "Stopped\n");
    EXPECT_NE(ReadFile(Err()).find("GET /topcore -> 200"), std::string::npos);
}

TEST_F(ServerProcessTest, SeedsAndServesARedisBoard) {
    RedisProcess redis(folder_.Path() / "redis");
    ASSERT_NE(redis.Port(), 0) << "redis-server did not start";
    ServerProcess server({"--port", "0", "--redis", "127.0.0.1:" + std::to_string(redis.Port()), "--seed", "25"},
                         Err());
    ASSERT_NE(server.port, 0) << server.firstLine;
    auto answer = Get(server.port, "rangecore", Query{});
    ASSERT_EQ(answer.status, 200);
    EXPECT_EQ(answer.body["total"], 26);
    EXPECT_EQ(answer.body["user"]["rank"], 26) << "every seeded player scores above 100";
    ASSERT_EQ(answer.body["listuser"].size(), 6u);
    // Ann is the asking player. At rank 26 of 26 nobody stands below her, so she closes the list
    // of six.
    EXPECT_EQ(answer.body["listuser"][5]["detail"]["name"], "Ann");
    EXPECT_EQ(server.Stop(SIGTERM), 0);
    // Asked after the server has gone, so the count of 25 + 1 comes from what Redis itself holds.
    EXPECT_EQ(redis.Command({"ZCARD", "{board:" BB_TEST_LEADERBOARD_MODE "}:order"}), "26");
}

TEST_F(ServerProcessTest, TakesTheTokenTextFromTheKeyFileAndNeverWritesIt) {
    const std::string key = "file-held-secret-7731";
    // The file ends in a newline but the query below signs without it, so the 200 also shows that
    // the line end is not part of the key.
    const std::string keyFile = folder_.Write("key.txt", key + "\n");
    ServerProcess server({"--port", "0", "--store", Db(), "--key-file", keyFile}, Err());
    ASSERT_NE(server.port, 0) << server.firstLine;
    Query signedWithFile;
    signedWithFile.key = key;
    EXPECT_EQ(Get(server.port, "usercore", signedWithFile).status, 200);
    EXPECT_EQ(Get(server.port, "usercore", Query{}).status, 403) << "the build setting's text no longer signs";
    EXPECT_EQ(server.Stop(SIGTERM), 0);
    // Gathered after the stop, so both streams are complete, shutdown lines included.
    const std::string written = server.firstLine + server.RestOfOutput() + ReadFile(Err());
    EXPECT_EQ(written.find(key), std::string::npos);
    EXPECT_EQ(written.find(LeaderboardClient::QueryText(signedWithFile)), std::string::npos);
    // The refusal is logged with who sent it, and never with the token it carried.
    EXPECT_NE(written.find("Refused /usercore (403 token does not match) device device-a address 127.0.0.1"),
              std::string::npos)
        << written;
    // Rebuilds the token of the refused request from the build setting's text, so that its absence
    // from the output can be checked.
    const std::string token = Tonvale::Leaderboard::Server::RequestToken("100", "device-a", "1",
                                                                         BB_TEST_LEADERBOARD_KEY);
    EXPECT_EQ(written.find(token), std::string::npos);
}

// One worker thread a core the process may run on (so taskset narrows it), or as many as asked.
TEST_F(ServerProcessTest, ServesWithAWorkerACoreOrAsManyAsAsked) {
    // The serving threads by their names (a sanitizer's runtime adds threads of its own).
    const auto workersOf = [](pid_t pid) {
        int workers = 0;
        // Linux lists each thread of a process as a folder under task, with its name in comm.
        // Names are cut at 15 characters, which leaves room for this 13-character prefix. Each
        // match adds 1.
        for (const auto& task :
             std::filesystem::directory_iterator(std::filesystem::path("/proc") / std::to_string(pid) / "task"))
            workers += ReadFile(task.path() / "comm").starts_with("board-worker-");
        return workers;
    };
    cpu_set_t mine;
    ASSERT_EQ(sched_getaffinity(0, sizeof mine, &mine), 0);
    // Core 0 may be outside the allowed set, so the first permitted one is looked up instead of
    // assumed.
    int firstCore = 0;
    while (!CPU_ISSET(firstCore, &mine)) ++firstCore;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(firstCore, &one);
    struct Case {
        const char* label;
        std::vector<std::string> extra;
        bool oneCore;
        int workers;
    };
    // The plain default on the full mask is not listed, since its worker count would depend on the
    // machine.
    const Case cases[] = {
        {"asked for three", {"--workers", "3"}, false, 3},
        {"one core to run on", {}, true, 1},
        {"asked for five on one core", {"--workers", "5"}, true, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The child takes the mask of the thread that starts it.
        if (c.oneCore) {
            ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
        }
        std::vector<std::string> args = {"--port", "0", "--store", Db()};
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        ServerProcess server(args, Err());
        // The mask is put back right after the start and before the next ASSERT can leave the
        // test, so neither later cases nor later tests stay on one core.
        ASSERT_EQ(sched_setaffinity(0, sizeof mine, &mine), 0);
        ASSERT_NE(server.port, 0) << server.firstLine;
        EXPECT_EQ(workersOf(server.pid), c.workers);
        EXPECT_EQ(Get(server.port, "usercore", Query{}).status, 200);
        EXPECT_EQ(server.Stop(SIGTERM), 0);
        EXPECT_NE(ReadFile(Err()).find("Serving with " + std::to_string(c.workers) + " workers"), std::string::npos);
    }
}

TEST_F(ServerProcessTest, HelpNamesEachStore) {
    ServerProcess server({"--help"}, Err());
    EXPECT_TRUE(server.firstLine.starts_with("usage: beatbound-leaderboard")) << server.firstLine;
    const std::string help = server.firstLine + server.RestOfOutput();
    for (const char* option : {"--store sqlite|redis|sqlite:PATH|redis://HOST:PORT", "--redis HOST:PORT"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
    // The process ends by itself after printing, so its own exit status is collected without a
    // signal.
    EXPECT_EQ(server.Stop(0), 0);
}

// Each command line must end the process with status 1 or 2. A crash would show as -1 and a normal
// finish as 0, and both fail the check.
TEST_F(ServerProcessTest, RefusesBadCommandLines) {
    for (std::vector<std::string> args : {std::vector<std::string>{"--port", "70000"},
                                          {"--rate", "-1"},
                                          {"--workers", "0"},
                                          {"--frobnicate", "1"},
                                          {"--store", "carrier-pigeon:x"},
                                          {"--store", "redis://nohost"},
                                          {"--redis", "127.0.0.1:1", "--max-score", "9007199254740992"},
                                          {"--key-file", (folder_.Path() / "none").string()}}) {
        ServerProcess server(args, Err());
        EXPECT_EQ(server.port, 0);
        const int code = server.Stop(0);
        EXPECT_TRUE(code == 1 || code == 2) << args[0] << " exit " << code;
    }
}

// Four threads submit rising scores until the server is killed under them. A second server on the
// same file must then know every score that was answered with 200.
TEST_F(ServerProcessTest, KilledOutrightItLosesNoAcknowledgedSubmission) {
    ServerProcess server(
        {"--port", "0", "--store", Db(), "--rate", "0", "--address-rate", "0", "--max-landing-rate", "0"}, Err());
    ASSERT_NE(server.port, 0) << server.firstLine;
    std::mutex mutex;
    std::map<std::string, int> acknowledged;  // device -> best score the server answered 200 for
    std::atomic<bool> stop = false;
    std::vector<std::thread> senders;
    for (int t = 0; t < 4; ++t) {
        senders.emplace_back([&, t] {
            for (int i = 0; !stop; ++i) {
                Query query;
                // Each thread cycles through 40 devices of its own, so 4 x 40 = 160 names exist.
                // The wait below ends early once each of them has been acknowledged.
                query.device = "dev" + std::to_string(t) + "-" + std::to_string(i % 40);
                query.score = std::to_string(i);
                auto answer = Get(server.port, "usercore", query);
                // A request without a 200 promises nothing, so it is not recorded. This also
                // covers those cut off by the kill.
                if (answer.status != 200) continue;
                std::lock_guard lock(mutex);
                // One thread owns the device and i only rises, so overwriting keeps the best
                // score: dev2-5 gets 5, then 45, then 85.
                acknowledged[query.device] = i;
            }
        });
    }
    // Kill once a fair stream has been acknowledged (bounded, whatever the machine's speed).
    for (int waited = 0; waited < 1000; ++waited) {
        {
            // The lock is released before the sleep, otherwise the senders could not record their
            // answers meanwhile.
            std::lock_guard lock(mutex);
            if (acknowledged.size() >= 160) break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // The kill comes before the stop flag so that it lands while requests are still being sent.
    // After the joins the map is read without the lock.
    server.Stop(SIGKILL);
    stop = true;
    for (auto& sender : senders) sender.join();
    ASSERT_FALSE(acknowledged.empty());

    ServerProcess again({"--port", "0", "--store", Db(), "--rate", "0", "--address-rate", "0"}, Err());
    ASSERT_NE(again.port, 0) << again.firstLine;
    for (const auto& [device, score] : acknowledged) {
        Query query;
        query.device = device;
        // A score of 0 cannot raise the stored best, so the answer shows what survived the kill.
        query.score = "0";
        auto answer = Get(again.port, "usercore", query);
        ASSERT_EQ(answer.status, 200);
        // At least, not equal: a higher score may have been stored just before the kill with its
        // answer lost on the way.
        EXPECT_GE(answer.body["user"]["score"].get<int>(), score) << device;
    }
    EXPECT_EQ(again.Stop(SIGTERM), 0);
}

}  // namespace
