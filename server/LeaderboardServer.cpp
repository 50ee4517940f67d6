#include "server/LeaderboardServer.h"

#include <array>
#include <chrono>
#include <string_view>

#include <httplib.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace Tonvale::Leaderboard::Server {

namespace {

struct Route {
    const char* path;
    View view;
};
constexpr std::array<Route, 3> kRoutes = {
    {{"/topcore", View::Top}, {"/rangecore", View::Range}, {"/usercore", View::User}}};

nlohmann::json RowJson(const BoardRow& row) {
    return {{"rank", row.rank}, {"score", row.score}, {"detail", {{"name", row.name}}}};
}

void Refuse(httplib::Response& response, int status, const std::string& error) {
    response.status = status;
    response.set_content(nlohmann::json{{"error", error}}.dump(), "application/json");
}

// Outside text made safe for one log line: printable ASCII kept, anything else '?', cut short.
std::string LogSafe(std::string_view text) {
    constexpr size_t kMax = 64;
    std::string out;
    for (const char c : text.substr(0, kMax)) out += c >= ' ' && c < 0x7F ? c : '?';
    if (text.size() > kMax) out += "...";
    return out;
}

// A refused request, with who sent it: the device as it says, and the address. Never the query,
// which carries the token.
void LogRefusal(const httplib::Request& request, const std::string& address, int status, const std::string& error) {
    const auto device = request.params.find("deviceid");
    Engine::Debug::LogWarning("Refused " + request.path + " (" + std::to_string(status) + " " + error + ") device " +
                              (device == request.params.end() ? std::string("-") : LogSafe(device->second)) +
                              " address " + LogSafe(address));
}

std::int64_t WallSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void ServerSocketOptions(int sock) {
    int on = 1;
    ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
    ::setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
}

}  // namespace

LeaderboardServer::LeaderboardServer(BoardStore& store, RequestRules rules, FloodRules flood, RateLimiter::Clock clock)
    : store_(store),
      rules_(std::move(rules)),
      flood_(std::move(flood)),
      clock_(clock ? std::move(clock) : RateLimiter::Clock(WallSeconds)),
      limiter_(flood_.devicePerSecond, clock_),
      addressLimiter_(flood_.addressPerMinute, clock_, 60),
      server_(std::make_unique<httplib::Server>()) {
    server_->set_socket_options([this](int sock) {
        ServerSocketOptions(sock);
        listenSocket_ = sock;
    });
    server_->set_tcp_nodelay(true);
    // The browser build's page lives on the content server's origin and reads the boards from here.
    server_->set_default_headers({{"Access-Control-Allow-Origin", "*"},
                                  {"Cross-Origin-Resource-Policy", "cross-origin"},
                                  {"Access-Control-Expose-Headers", "*"}});
    server_->set_read_timeout(kReadTimeoutSeconds, 0);
    server_->set_write_timeout(kWriteTimeoutSeconds, 0);
    server_->set_keep_alive_timeout(kReadTimeoutSeconds);
    server_->set_keep_alive_max_count(kKeepAliveRequests);
    server_->new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };  // httplib owns it
    for (const Route& route : kRoutes) {
        const View view = route.view;
        server_->Get(route.path, [this, view](const httplib::Request& request, httplib::Response& response) {
            Answer(view, request, response);
            Engine::Debug::Log("GET " + request.path + " -> " + std::to_string(response.status));
        });
    }
}

LeaderboardServer::~LeaderboardServer() { Stop(); }

std::string LeaderboardServer::ClientAddress(const httplib::Request& request) const {
    if (flood_.forwardedHeader.empty() || !request.has_header(flood_.forwardedHeader)) return request.remote_addr;
    // The proxy appends the address it saw, so the last entry is the one a sender cannot forge.
    const std::string header = request.get_header_value(flood_.forwardedHeader);
    std::string_view value = header;
    if (const size_t comma = value.rfind(','); comma != std::string_view::npos) value.remove_prefix(comma + 1);
    while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
    while (!value.empty() && value.back() == ' ') value.remove_suffix(1);
    return value.empty() ? request.remote_addr : std::string(value);
}

void LeaderboardServer::Answer(View view, const httplib::Request& request, httplib::Response& response) {
    const std::string address = ClientAddress(request);
    const auto refuse = [&](int status, const std::string& error) {
        LogRefusal(request, address, status, error);
        Refuse(response, status, error);
    };
    // The address first: a sender rotating device ids (or sending garbage) is one address.
    if (!addressLimiter_.Allow(address)) return refuse(429, "too many requests from this address");
    Submission submission;
    if (auto refusal = CheckRequest(request.params, rules_, submission)) return refuse(refusal->status, refusal->error);
    if (!limiter_.Allow(submission.device)) return refuse(429, "too many requests");
    submission.at = clock_();
    submission.maxLandingsPerSecond = flood_.maxLandingsPerSecond;
    BoardView board;
    if (!store_.SubmitAndRead(submission, view, board)) {
        // The store is down or refused: nothing was acknowledged, the client may try again later.
        Engine::Debug::LogError("Leaderboard store failed on " + request.path);
        return Refuse(response, 503, "storage unavailable");
    }
    if (board.implausible) return refuse(400, "score rises faster than the game can score");
    nlohmann::json body = {{"user", RowJson(board.user)}, {"total", board.total}};
    if (board.hasList) {
        nlohmann::json list = nlohmann::json::array();
        for (const BoardRow& row : board.list) list.push_back(RowJson(row));
        body["listuser"] = std::move(list);
    }
    response.status = 200;
    response.set_content(body.dump(), "application/json");
}

int LeaderboardServer::Bind(const std::string& address, int port) {
    const int bound = port == 0 ? server_->bind_to_any_port(address)
                                : (server_->bind_to_port(address, port) ? port : 0);
    // The HTTP library listens with a queue of 5: a burst of new connections would wait out SYN
    // retries of a second or more. Listening again only makes the queue longer.
    if (bound != 0 && listenSocket_ >= 0) ::listen(listenSocket_, kListenBacklog);
    return bound;
}

bool LeaderboardServer::Start() {
    loopEnded_ = false;
    thread_ = std::thread([this] {
        server_->listen_after_bind();
        loopEnded_ = true;
    });
    while (!server_->is_running() && !loopEnded_) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return server_->is_running();
}

void LeaderboardServer::Stop() {
    server_->stop();
    if (thread_.joinable()) thread_.join();
}

}  // namespace Tonvale::Leaderboard::Server
