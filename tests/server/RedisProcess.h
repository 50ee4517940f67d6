#pragma once
// A real redis-server for the Redis backend's tests: loopback only, no persistence, its files in
// a folder of its own, stopped (and reaped) when the object goes.
#include <filesystem>
#include <string>
#include <vector>

#include <sys/types.h>

class RedisProcess {
public:
    static constexpr int kStartWaitMs = 5000;
    static constexpr int kStartAttempts = 3;

    // Starts on a free loopback port, or on the given one (to bring a Redis back where it was),
    // with any further options (a cluster node's, say).
    explicit RedisProcess(const std::filesystem::path& folder, int port = 0, std::vector<std::string> options = {});
    ~RedisProcess() { Stop(); }
    RedisProcess(const RedisProcess&) = delete;
    RedisProcess& operator=(const RedisProcess&) = delete;

    // 0 when it did not come up.
    int Port() const { return ready_ ? port_ : 0; }
    std::string Address() const { return "redis://127.0.0.1:" + std::to_string(port_); }
    void Stop();
    // One command's answer as text (an error's message, an array's elements one a line); empty
    // when Redis does not answer.
    std::string Command(const std::vector<std::string>& words) const;

private:
    void Spawn(const std::filesystem::path& folder, const std::vector<std::string>& options);

    pid_t pid_ = -1;
    int port_ = 0;
    bool ready_ = false;
};
