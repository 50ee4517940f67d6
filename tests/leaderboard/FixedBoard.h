#pragma once
// A board on 127.0.0.1 that answers every request with the status and body a test sets, and
// keeps the query of each request it was sent.
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

class FixedBoard {
public:
    using Query = std::multimap<std::string, std::string>;

    FixedBoard();
    ~FixedBoard();
    FixedBoard(const FixedBoard&) = delete;
    FixedBoard& operator=(const FixedBoard&) = delete;

    int port() const { return port_; }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
    void Answer(int status, std::string body);
    std::vector<std::pair<std::string, Query>> Requests() const;  // path and query, in order

private:
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    mutable std::mutex mutex_;
    int status_ = 200;
    std::string body_;
    std::vector<std::pair<std::string, Query>> requests_;
    int port_ = 0;
};
