#pragma once
// The local content server: answers HTTP GET of "/" + file name with the bytes of that file in
// one folder, on 127.0.0.1 only. Paths that leave the folder ("..", after percent-decoding, or a
// symbolic link pointing outside) are refused with 403; missing files are 404. Every request is
// logged as "<method> <path> -> <status>". Idle connections are dropped after a short read
// time-out, a request that trickles in is dropped once kRequestDeadline has passed without it
// being whole, at most kWorkers are served at once, and a port in use is refused, not shared.
#include <atomic>
#include <chrono>
#include <cstddef>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string_view>
#include <thread>

#include "content/RequestDeadline.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace Tonvale::ContentTool {

class ContentServer {
public:
    static constexpr int kWorkers = 32;                 // connections served at once
    static constexpr time_t kReadTimeoutSeconds = 2;    // an idle or half-sent request is dropped after this
    static constexpr time_t kWriteTimeoutSeconds = 10;  // a client that stops reading is dropped after this
    static constexpr size_t kMaxRequestsPerConnection = 100;
    // From a connection's arrival (or its last answer) to its next whole request.
    static constexpr std::chrono::milliseconds kRequestDeadline{5000};

    enum class Lookup { Found, NotFound, Refused };
    struct Resolved {
        Lookup lookup = Lookup::NotFound;
        std::filesystem::path file;  // set when found: the canonical path inside the folder
    };

    // requestDeadline: kRequestDeadline unless a test wants it shorter.
    explicit ContentServer(std::filesystem::path folder, std::chrono::milliseconds requestDeadline = kRequestDeadline);
    ~ContentServer();
    ContentServer(const ContentServer&) = delete;
    ContentServer& operator=(const ContentServer&) = delete;

    // Binds 127.0.0.1:port (0 picks a free port). Returns the bound port, or 0 on failure.
    int Bind(int port);
    // True when another socket listens on 127.0.0.1:port (the reason Bind failed).
    static bool PortInUse(int port);
    // Serves until Stop; call after Bind.
    void Run();
    // Bind and serve on a background thread (tests). Returns the port, or 0 on failure.
    int Start(int port);
    void Stop();

    int Dropped() const { return deadline_.Dropped(); }  // connections cut for a request too slow

    // Maps a decoded request path to a file of the folder.
    static Resolved Resolve(const std::filesystem::path& folder, std::string_view requestPath);

private:
    void Answer(const httplib::Request& request, httplib::Response& response) const;
    static void LogRequest(const httplib::Request& request, const httplib::Response& response);

    std::filesystem::path folder_;
    std::unique_ptr<httplib::Server> server_;
    RequestDeadline deadline_;
    int port_ = 0;
    std::thread thread_;
    std::atomic<bool> loopEnded_ = false;  // the background loop has returned
};

}  // namespace Tonvale::ContentTool
