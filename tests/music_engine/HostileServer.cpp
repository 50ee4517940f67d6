/*
 * Runs an HTTP server on its own thread and answers each route with a deliberate fault. A request
 * first passes the counting pre-routing handler, then the handler of its route. A second thread,
 * the watchdog, ends the server when its lifetime runs out or Stop is called. The stopped_ flag,
 * guarded by mutex_ and signalled through stopping_, releases both the watchdog and the stalled
 * requests, so it has to be set before the threads are joined.
 */
#include "HostileServer.h"

#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

namespace MusicEngineTest {

HostileServer::HostileServer(std::filesystem::path folder) : folder_(std::move(folder)) {
    // One request per connection: an answer without a length then ends with the connection at
    // once instead of after the keep-alive wait.
    server_.set_keep_alive_max_count(1);
    server_.set_pre_routing_handler([this](const httplib::Request&, httplib::Response& response) {
        // Request 200 is still routed; from 201 on the answer is 503.
        if (++requests_ <= kMaxRequests) return httplib::Server::HandlerResponse::Unhandled;
        response.status = 503;
        return httplib::Server::HandlerResponse::Handled;
    });
    server_.Get(R"(/cut/(.+))", [this](const httplib::Request& request, httplib::Response& response) {
        // The provider runs after this handler has returned, so it shares ownership of the bytes.
        auto bytes = std::make_shared<std::string>(Read(request.matches[1]));
        response.set_content_provider("application/octet-stream", [bytes](size_t, httplib::DataSink& sink) {
            sink.write(bytes->data(), bytes->size() / 2);
            sink.done();
            return true;
        });
    });
    server_.Get(R"(/html/(.+))", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("<!DOCTYPE html><html><body><h1>Service unavailable</h1></body></html>\n", "text/html");
    });
    server_.Get(R"(/stall/(.+))", [this](const httplib::Request&, httplib::Response& response) {
        std::unique_lock lock(mutex_);
        stopping_.wait_for(lock, kLifetime, [this] { return stopped_; });
        response.status = 503;
    });
    server_.Get(R"(/huge/(.+))", [](const httplib::Request&, httplib::Response& response) {
        auto sent = std::make_shared<size_t>(0);
        response.set_content_provider("audio/wav", [sent](size_t, httplib::DataSink& sink) {
            static const std::vector<char> zeros(64 * 1024, '\0');
            // The limit is checked before each 64 KiB write, so 512 chunks make up the 32 MiB and
            // the next call returns false, which drops the connection.
            if (*sent >= kHugeLimit || !sink.write(zeros.data(), zeros.size())) return false;
            *sent += zeros.size();
            return true;
        });
    });
    server_.Get(R"(/hugelength/(.+))", [](const httplib::Request&, httplib::Response& response) {
        response.set_content_provider(size_t{1} << 30, "audio/wav",
                                      [](size_t, size_t, httplib::DataSink&) { return false; });
    });
    server_.Get(R"(/garbage/(.+))", [](const httplib::Request&, httplib::Response& response) {
        std::string bytes;
        for (int i = 0; i < 4096; ++i) bytes += static_cast<char>((i * 7919 + 13) % 251);
        response.set_content(bytes, "application/octet-stream");
    });
    // Binding comes before the thread starts, so port_ is settled when Url is used. A failed bind
    // gives a negative port, and the wait below is then skipped.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    watchdog_ = std::thread([this] {
        std::unique_lock lock(mutex_);
        stopping_.wait_for(lock, kLifetime, [this] { return stopped_; });
        lock.unlock();
        server_.stop();
    });
    while (port_ > 0 && !server_.is_running()) std::this_thread::yield();
}

HostileServer::~HostileServer() { Stop(); }

void HostileServer::Stop() {
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex, or a waiter that has just tested the flag but is not yet asleep
        // would miss the notification.
        stopped_ = true;
    }
    stopping_.notify_all();
    if (watchdog_.joinable()) watchdog_.join();
    server_.stop();
    if (thread_.joinable()) thread_.join();
}

std::string HostileServer::Read(const std::string& name) const {
    std::ifstream in(folder_ / name, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

}  // namespace MusicEngineTest
