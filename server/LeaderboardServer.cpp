#include "server/LeaderboardServer.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <string_view>
#include <thread>

#include <sched.h>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "server/BoardAnswer.h"

namespace Tonvale::Leaderboard::Server {

namespace {

struct Route {
    const char* path;
    View view;
};
constexpr std::array<Route, 3> kRoutes = {
    {{"/topcore", View::Top}, {"/rangecore", View::Range}, {"/usercore", View::User}}};

// The browser build's page lives on the content server's origin and reads the boards from here.
constexpr const char* kCorsHeaders =
    "Access-Control-Allow-Origin: *\r\n"
    "Cross-Origin-Resource-Policy: cross-origin\r\n"
    "Access-Control-Expose-Headers: *\r\n";

std::string Dump(const nlohmann::json& body) {
    // Never throws: a stored text that is not UTF-8 is answered with replacement characters.
    return body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void Refuse(HttpResponse& response, int status, const std::string& error) {
    response.status = status;
    response.body = Dump(nlohmann::json{{"error", error}});
    response.contentType = "application/json";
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
void LogRefusal(const HttpRequest& request, const char* path, const std::string& address, int status,
                const std::string& error) {
    const auto device = request.params.find("deviceid");
    Engine::Debug::LogWarning(
        std::string("Refused ") + path + " (" + std::to_string(status) + " " + error + ") device " +
        (device == request.params.end() ? std::string("-") : LogSafe(device->second)) + " address " + LogSafe(address));
}

std::int64_t WallSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

// One front thread's request path: the checks, then the round's submissions to the store
// together, then the answers.
class LeaderboardServer::Worker final : public HttpHandler {
public:
    explicit Worker(LeaderboardServer& server) : server_(server), session_(server.store_.NewSession()) {}

    void Handle(std::span<HttpExchange> exchanges) override {
        jobs_.clear();
        requests_.clear();
        routes_.assign(exchanges.size(), nullptr);
        for (size_t i = 0; i < exchanges.size(); ++i) {
            HttpExchange& exchange = exchanges[i];
            const HttpRequest& request = *exchange.request;
            const auto route = std::find_if(kRoutes.begin(), kRoutes.end(),
                                            [&](const Route& r) { return request.path == r.path; });
            if (route == kRoutes.end() || (request.method != "GET" && request.method != "HEAD")) {
                exchange.response = HttpResponse{404, {}, {}};
                continue;
            }
            routes_[i] = &*route;
            Check(*route, exchange, i);
        }
        if (!requests_.empty()) session_->SubmitAndReadAll(requests_);
        for (size_t i = 0; i < jobs_.size(); ++i) Finish(jobs_[i], requests_[i], exchanges[jobs_[i].exchange]);
        log_.clear();
        for (size_t i = 0; i < exchanges.size(); ++i) {
            if (routes_[i] == nullptr) continue;
            if (!log_.empty()) log_ += '\n';
            log_ += "GET ";
            log_ += routes_[i]->path;
            log_ += " -> ";
            log_ += std::to_string(exchanges[i].response.status);
        }
        // One line a request, written together: the log's lock once a round, not once a request.
        if (!log_.empty()) Engine::Debug::Log(log_);
    }

private:
    // Where a store request came from, beside it.
    struct StoreJob {
        size_t exchange = 0;
        const Route* route = nullptr;
        std::string address;
    };

    // The checks before the store; a request that passes them becomes a job.
    void Check(const Route& route, HttpExchange& exchange, size_t index) {
        const HttpRequest& request = *exchange.request;
        std::string address = server_.ClientAddress(request);
        const auto refuse = [&](int status, const std::string& error) {
            LogRefusal(request, route.path, address, status, error);
            Refuse(exchange.response, status, error);
        };
        // The address first: a sender rotating device ids (or sending garbage) is one address.
        if (!server_.addressLimiter_.Allow(address)) return refuse(429, "too many requests from this address");
        Submission submission;
        if (auto refusal = CheckRequest(request.params, server_.rules_, submission))
            return refuse(refusal->status, refusal->error);
        if (!server_.limiter_.Allow(submission.device)) return refuse(429, "too many requests");
        submission.at = server_.clock_();
        submission.maxLandingsPerSecond = server_.flood_.maxLandingsPerSecond;
        jobs_.push_back({index, &route, std::move(address)});
        requests_.push_back({std::move(submission), route.view, {}, false});
    }

    void Finish(const StoreJob& job, const StoreRequest& request, HttpExchange& exchange) {
        if (!request.ok) {
            // The store is down or refused: nothing was acknowledged, the client may try again later.
            Engine::Debug::LogError(std::string("Leaderboard store failed on ") + job.route->path);
            return Refuse(exchange.response, 503, "storage unavailable");
        }
        const BoardView& board = request.out;
        if (board.implausible) {
            LogRefusal(*exchange.request, job.route->path, job.address, 400,
                       "score rises faster than the game can score");
            return Refuse(exchange.response, 400, "score rises faster than the game can score");
        }
        exchange.response.status = 200;
        AppendBoardAnswer(board, exchange.response.body);
        exchange.response.contentType = "application/json";
    }

    LeaderboardServer& server_;
    std::unique_ptr<StoreSession> session_;  // this thread's own connections
    std::vector<StoreJob> jobs_;
    std::vector<StoreRequest> requests_;
    std::vector<const Route*> routes_;
    std::string log_;
};

LeaderboardServer::LeaderboardServer(BoardStore& store, RequestRules rules, FloodRules flood, RateLimiter::Clock clock)
    : store_(store),
      rules_(std::move(rules)),
      flood_(std::move(flood)),
      clock_(clock ? std::move(clock) : RateLimiter::Clock(WallSeconds)),
      limiter_(flood_.devicePerSecond, clock_),
      addressLimiter_(flood_.addressPerMinute, clock_, 60) {}

LeaderboardServer::~LeaderboardServer() { Stop(); }

int LeaderboardServer::WorkersFromCores() {
    cpu_set_t mask;
    CPU_ZERO(&mask);
    if (sched_getaffinity(0, sizeof mask, &mask) == 0 && CPU_COUNT(&mask) > 0) return CPU_COUNT(&mask);
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

std::string LeaderboardServer::ClientAddress(const HttpRequest& request) const {
    const std::string* header = flood_.forwardedHeader.empty() ? nullptr : request.Header(flood_.forwardedHeader);
    if (header == nullptr) return request.remoteAddr;
    // The proxy appends the address it saw, so the last entry is the one a sender cannot forge.
    std::string_view value = *header;
    if (const size_t comma = value.rfind(','); comma != std::string_view::npos) value.remove_prefix(comma + 1);
    while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
    while (!value.empty() && value.back() == ' ') value.remove_suffix(1);
    return value.empty() ? request.remoteAddr : std::string(value);
}

int LeaderboardServer::Bind(const std::string& address, int port) {
    HttpFront::Settings settings;
    threads_ = std::clamp(workers_ > 0 ? workers_ : WorkersFromCores(), 1, kMaxWorkers);
    settings.threads = threads_;
    settings.listenBacklog = kListenBacklog;
    settings.idleTimeoutMs = kReadTimeoutMs;
    settings.writeTimeoutMs = kWriteTimeoutMs;
    settings.extraHeaders = kCorsHeaders;
    settings.threadName = "board-worker";
    front_ = std::make_unique<HttpFront>(settings, [this](int) { return std::make_unique<Worker>(*this); });
    return front_->Bind(address, port);
}

bool LeaderboardServer::Start() { return front_ && front_->Start(); }

void LeaderboardServer::Stop() {
    if (front_) front_->Stop();
}

}  // namespace Tonvale::Leaderboard::Server
