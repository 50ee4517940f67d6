/*
 * Runs an HTTP server on its own thread, whose handler shares the set answer and the request log
 * with the test's calls under one mutex.
 */
#include "leaderboard/FixedBoard.h"

#include <chrono>

#include <httplib.h>

FixedBoard::FixedBoard() : server_(std::make_unique<httplib::Server>()) {
    server_->set_read_timeout(2, 0);
    server_->Get(R"(/(\w+))", [this](const httplib::Request& request, httplib::Response& response) {
        std::lock_guard lock(mutex_);
        requests_.emplace_back(request.path, Query(request.params.begin(), request.params.end()));
        response.status = status_;
        response.set_content(body_, "application/json");
    });
    // Binding before the thread starts means port_ is known when the constructor returns.
    port_ = server_->bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // Waits about two seconds at most, so callers normally find the server listening.
    for (int i = 0; i < 2000 && !server_->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

FixedBoard::~FixedBoard() {
    server_->stop();
    if (thread_.joinable()) thread_.join();
}

void FixedBoard::Answer(int status, std::string body) {
    std::lock_guard lock(mutex_);
    status_ = status;
    body_ = std::move(body);
}

std::vector<std::pair<std::string, FixedBoard::Query>> FixedBoard::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}
