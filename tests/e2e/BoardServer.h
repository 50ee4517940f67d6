#pragma once
// beatbound-leaderboard on a free loopback port with a fresh SQLite board, for runs that open the
// leaderboard.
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

extern char** environ;

namespace E2e {

// The whole file as text (empty when it cannot be read).
inline std::string ReadBoardLog(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// beatbound-leaderboard on a free loopback port with a fresh SQLite board; stopped with SIGTERM.
class BoardServer {
public:
    // options: more words for the server's command line, e.g. "--max-score 10".
    BoardServer(const std::filesystem::path& folder, int seededPlayers, const std::string& options = "") {
        const std::filesystem::path log = folder / "board.log";
        const std::string command = std::string("exec '") + BB_LEADERBOARD_SERVER +
                                    "' --bind 127.0.0.1 --port 0 --store 'sqlite:" + (folder / "board.db").string() +
                                    "' --seed " + std::to_string(seededPlayers) + " " + options + " > '" +
                                    log.string() + "' 2>&1";
        const char* argv[] = {"/bin/sh", "-c", command.c_str(), nullptr};
        if (posix_spawn(&pid_, "/bin/sh", nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0) pid_ = -1;
        const std::regex listening(R"(Listening on (http://127\.0\.0\.1:\d+/))");
        for (int i = 0; i < 500 && pid_ > 0 && url_.empty(); ++i) {
            std::smatch match;
            const std::string text = ReadBoardLog(log);
            if (std::regex_search(text, match, listening)) url_ = match[1];
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    ~BoardServer() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
    BoardServer(const BoardServer&) = delete;
    BoardServer& operator=(const BoardServer&) = delete;

    const std::string& url() const { return url_; }  // empty until it listens

private:
    pid_t pid_ = -1;
    std::string url_;
};

}  // namespace E2e
