#include "content/RequestDeadline.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <charconv>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/core/Log.h"

namespace Tonvale::ContentTool {

namespace {

int PortOf(const sockaddr_in& address) { return ntohs(address.sin_port); }

// The client's port when fd is a connection accepted on 127.0.0.1:port, else 0.
int PeerPortOfAccepted(int fd, int port) {
    sockaddr_in local{}, peer{};
    socklen_t size = sizeof(local);
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &size) != 0 || local.sin_family != AF_INET ||
        PortOf(local) != port)
        return 0;
    size = sizeof(peer);
    // The listening socket has no peer.
    if (::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &size) != 0) return 0;
    return PortOf(peer);
}

// True when the socket's unread bytes hold a whole request head (or more than a head can be):
// nobody has started reading it.
bool WaitsWhole(int fd) {
    std::array<char, 8192> unread{};
    const ssize_t n = ::recv(fd, unread.data(), unread.size(), MSG_PEEK | MSG_DONTWAIT);
    if (n <= 0) return false;
    const std::string_view text(unread.data(), static_cast<size_t>(n));
    return text.size() == unread.size() || text.find("\r\n\r\n") != std::string_view::npos;
}

}  // namespace

RequestDeadline::RequestDeadline(std::chrono::milliseconds deadline, std::chrono::milliseconds sweepEvery)
    : deadline_(deadline), sweepEvery_(sweepEvery) {}

RequestDeadline::~RequestDeadline() { Stop(); }

void RequestDeadline::Watch(int port) {
    Stop();
    std::lock_guard lock(mutex_);
    port_ = port;
    stopping_ = false;
    connections_.clear();
    thread_ = std::thread([this] { Loop(); });
}

void RequestDeadline::Stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void RequestDeadline::Answering(int peerPort) {
    std::lock_guard lock(mutex_);
    Connection& connection = connections_[peerPort];
    connection.answering = true;
    connection.since = Clock::now();
}

void RequestDeadline::Answered(int peerPort) {
    std::lock_guard lock(mutex_);
    Connection& connection = connections_[peerPort];
    connection.answering = false;
    connection.since = Clock::now();
}

int RequestDeadline::Dropped() const {
    std::lock_guard lock(mutex_);
    return dropped_;
}

void RequestDeadline::Loop() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        wake_.wait_for(lock, sweepEvery_, [this] { return stopping_; });
        if (!stopping_) Sweep();
    }
}

// Called with the lock held. Every descriptor is looked at through a copy of our own, so a number
// closed and reused meanwhile is never shut down by mistake: the copy names one socket throughout.
void RequestDeadline::Sweep() {
    const Clock::time_point now = Clock::now();
    for (auto& [peer, connection] : connections_) connection.seen = false;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
        const std::string name = entry.path().filename().string();
        int fd = -1;
        if (std::from_chars(name.data(), name.data() + name.size(), fd).ec != std::errc()) continue;
        const int mine = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
        if (mine < 0) continue;
        struct stat info {};
        const int peer = ::fstat(mine, &info) == 0 && S_ISSOCK(info.st_mode) ? PeerPortOfAccepted(mine, port_) : 0;
        if (peer != 0) {
            Connection& connection = connections_[peer];
            if (connection.socket != info.st_ino) {
                // A connection not met before (or a new one from a reused client port).
                if (connection.socket != 0 || !connection.answering) connection.since = now;
                connection.socket = info.st_ino;
            }
            connection.seen = true;
            // A whole request still waiting in the socket has no worker yet: it is the crowd
            // ahead of it that is slow, so its time starts when a worker takes it.
            if (!connection.answering && WaitsWhole(mine)) connection.since = now;
            if (!connection.answering && now - connection.since > deadline_) {
                ::shutdown(mine, SHUT_RDWR);
                ++dropped_;
                // Restarted, so a socket that lingers while it closes is not counted again.
                connection.since = now;
                Engine::Debug::LogWarning("Dropped the connection from port " + std::to_string(peer) +
                                          ": no whole request within " + std::to_string(deadline_.count()) + " ms");
            }
        }
        ::close(mine);
    }
    std::erase_if(connections_, [](const auto& item) { return !item.second.seen; });
}

}  // namespace Tonvale::ContentTool
