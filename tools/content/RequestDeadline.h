#pragma once
// A whole-request deadline for the content server's connections. The HTTP library bounds each
// read, not a request: a client that sends one byte just inside every read time-out holds a
// worker for ever, and enough of them hold them all. A watcher thread looks at the process's
// server-side sockets of one port; a connection that has not delivered a whole request within
// the deadline of a worker taking it (or of its last answer) is shut down, so its worker goes
// back to real requests. A whole request still queued for a worker is not late; connections being
// answered are left alone: a large file to a slow reader is the write time-out's business.
#include <sys/types.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

namespace Tonvale::ContentTool {

class RequestDeadline {
public:
    using Clock = std::chrono::steady_clock;

    explicit RequestDeadline(std::chrono::milliseconds deadline,
                             std::chrono::milliseconds sweepEvery = std::chrono::milliseconds(200));
    ~RequestDeadline();
    RequestDeadline(const RequestDeadline&) = delete;
    RequestDeadline& operator=(const RequestDeadline&) = delete;

    // Starts watching the connections accepted on 127.0.0.1:port; Stop (or destruction) ends it.
    void Watch(int port);
    void Stop();

    // The request from the client at peerPort has arrived whole: its answer is on its way.
    void Answering(int peerPort);
    // Its answer has left; the connection's next request has the whole deadline again.
    void Answered(int peerPort);

    int Dropped() const;  // connections shut down for being too slow

private:
    struct Connection {
        ino_t socket = 0;  // the socket's identity (0 until a sweep has seen it)
        Clock::time_point since;
        bool answering = false;
        bool seen = false;  // by the current sweep
    };
    void Loop();
    void Sweep();

    const std::chrono::milliseconds deadline_;
    const std::chrono::milliseconds sweepEvery_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::map<int, Connection> connections_;  // by the client's port
    int dropped_ = 0;
    std::thread thread_;
};

}  // namespace Tonvale::ContentTool
