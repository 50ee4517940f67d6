// beatbound-leaderboard: the leaderboard server the game's board requests go to.
#include <csignal>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string_view>

#include <pthread.h>
#include <sqlite3.h>

#include "platform/core/Log.h"
#include "server/BoardStore.h"
#include "server/LeaderboardServer.h"
#include "server/ServerOptions.h"

using namespace Tonvale::Leaderboard::Server;

namespace {

constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

int Fail(int code, const std::string& message) {
    std::cerr << message << std::endl;
    return code;
}

// The token text: the key file's first line, or the build setting for local runs.
bool ReadKey(const std::string& keyFile, std::string& key) {
    if (keyFile.empty()) {
        key = BB_LEADERBOARD_KEY;
        return true;
    }
    std::ifstream in(keyFile, std::ios::binary);
    if (!in) return false;
    std::getline(in, key);
    if (!key.empty() && key.back() == '\r') key.pop_back();
    return !key.empty();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string_view(argv[1]) == "--help") {
        std::cout << kServerUsage << std::endl;
        return kExitOk;
    }
    // Every thread has its own SQLite connections: the library's count of its memory would be the
    // one lock they all still share. Set before anything of SQLite runs.
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    std::string error;
    ServerOptions options = ParseServerOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!error.empty()) return Fail(kExitUsage, error + "\n" + kServerUsage);
    RequestRules rules;
    rules.maxScore = options.maxScore;
    // The key's text is never written anywhere: not here, not in the request log.
    if (!ReadKey(options.keyFile, rules.key)) return Fail(kExitFailed, "cannot read a key from " + options.keyFile);

    std::unique_ptr<BoardStore> store = OpenStore(options.store, error);
    if (!store) return Fail(kExitFailed, error);
    if (rules.maxScore > store->ScoreCeiling())
        return Fail(kExitUsage, "--max-score above " + std::to_string(store->ScoreCeiling()) +
                                    " is more than this store keeps exactly");
    if (options.seed > 0 && !store->Seed(BB_LEADERBOARD_MODE, options.seed))
        return Fail(kExitFailed, "seeding the board failed");

    // SIGTERM and SIGINT are taken by this thread alone; the workers started below inherit the mask.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    // The request log is part of what a server is for, so it is written even under BB_LOG_QUIET.
    Engine::Debug::SetConsoleEnabled(true);
    FloodRules flood{.devicePerSecond = options.rate,
                     .addressPerMinute = options.addressRate,
                     .forwardedHeader = options.forwardedHeader,
                     .maxLandingsPerSecond = options.maxLandingRate};
    LeaderboardServer server(*store, rules, flood);
    server.SetWorkers(options.workers);
    const int port = server.Bind(options.bind, options.port);
    if (port == 0) return Fail(kExitFailed, "cannot listen on " + options.bind + ":" + std::to_string(options.port));
    if (!server.Start()) return Fail(kExitFailed, "the server loop ended at once");
    Engine::Debug::Log("Serving with " + std::to_string(server.Workers()) + " workers");
    std::cout << "Listening on http://" << options.bind << ":" << port << "/" << std::endl;

    int signal = 0;
    sigwait(&stopSignals, &signal);
    server.Stop();
    store.reset();
    std::cout << "Stopped" << std::endl;
    return kExitOk;
}
