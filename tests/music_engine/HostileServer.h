#pragma once
// A content server on 127.0.0.1 that misbehaves on purpose, one way per path prefix, over the
// files of a folder:
//   /cut/<name>      half the file, no Content-Length, then the connection closes
//   /html/<name>     a 200 answer with an HTML error page
//   /stall/<name>    accepts the request and sends nothing
//   /huge/<name>     zeros without end (no length) until the client hangs up
//   /hugelength/<n>  announces a 1 GiB body
//   /garbage/<name>  200 with bytes that are no content file at all
// It stops itself after kLifetime or kMaxRequests, whichever comes first, so a test that forgets
// it cannot leave it running.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

namespace MusicEngineTest {

class HostileServer {
public:
    static constexpr std::chrono::seconds kLifetime{60};
    static constexpr int kMaxRequests = 200;
    static constexpr size_t kHugeLimit = size_t{32} << 20;  // even a client without a cap is let go here

    explicit HostileServer(std::filesystem::path folder);
    ~HostileServer();
    HostileServer(const HostileServer&) = delete;
    HostileServer& operator=(const HostileServer&) = delete;

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
    int Requests() const { return requests_.load(); }

private:
    void Stop();
    std::string Read(const std::string& name) const;

    std::filesystem::path folder_;
    httplib::Server server_;
    std::thread thread_;
    std::thread watchdog_;
    std::mutex mutex_;
    std::condition_variable stopping_;
    bool stopped_ = false;
    std::atomic<int> requests_{0};
    int port_ = 0;
};

}  // namespace MusicEngineTest
