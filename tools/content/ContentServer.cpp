#include "content/ContentServer.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <system_error>

#include <httplib.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/core/Log.h"

namespace Tonvale::ContentTool {

namespace fs = std::filesystem;

namespace {

const char* ContentType(const fs::path& file) {
    static const std::map<std::string, const char*> types = {
        {".ogg", "audio/ogg"},
        {".mp3", "audio/mpeg"},
        {".wav", "audio/wav"},
        {".opus", "audio/ogg"},
        {".json", "application/json"},
        {".txt", "text/plain"},
        // The browser build's page (scripts/run.sh --web serves it from here).
        {".html", "text/html; charset=utf-8"},
        {".js", "text/javascript"},
        {".wasm", "application/wasm"},
        {".data", "application/octet-stream"},
        {".png", "image/png"},
    };
    auto it = types.find(file.extension().string());
    return it == types.end() ? "application/octet-stream" : it->second;
}

// Address reuse lets a restart bind while old connections linger in TIME_WAIT; SO_REUSEPORT is
// left off, so a second server on a port in use fails to bind instead of sharing the traffic.
void ServerSocketOptions(int sock) {
    int on = 1;
    ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
    // Headers and body go out in separate writes; without this a small file waits for the
    // peer's delayed ACK (about 40 ms) before its body leaves.
    ::setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
}

bool IsInside(const fs::path& folder, const fs::path& file) {
    auto [folderEnd, fileAt] = std::mismatch(folder.begin(), folder.end(), file.begin(), file.end());
    return folderEnd == folder.end() && fileAt != file.end();
}

}  // namespace

ContentServer::ContentServer(fs::path folder, std::chrono::milliseconds requestDeadline)
    : folder_(std::move(folder)), server_(std::make_unique<httplib::Server>()), deadline_(requestDeadline) {
    server_->set_socket_options(ServerSocketOptions);
    server_->set_tcp_nodelay(true);
    // An idle or half-sent request holds a worker only this long, and there are enough workers
    // that a crowd of them cannot keep real requests waiting.
    server_->set_read_timeout(kReadTimeoutSeconds, 0);
    server_->set_write_timeout(kWriteTimeoutSeconds, 0);
    server_->set_keep_alive_timeout(kReadTimeoutSeconds);
    server_->set_keep_alive_max_count(kMaxRequestsPerConnection);
    // httplib takes ownership of the queue it is handed.
    server_->new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
    // The browser build: its page is cross-origin isolated (its threads share memory, which browsers
    // allow only then), and a page of another origin may read the songs.
    server_->set_default_headers({{"Cross-Origin-Opener-Policy", "same-origin"},
                                  {"Cross-Origin-Embedder-Policy", "require-corp"},
                                  {"Cross-Origin-Resource-Policy", "cross-origin"},
                                  {"Access-Control-Allow-Origin", "*"},
                                  {"Access-Control-Expose-Headers", "*"}});
    server_->Get(R"(/.*)", [this](const httplib::Request& request, httplib::Response& response) {
        deadline_.Answering(request.remote_port);
        Answer(request, response);
        // Logged before the answer leaves, so a client that has its answer finds the line written.
        LogRequest(request, response);
    });
    // What the handler above does not see (other methods, malformed requests) is logged once done.
    server_->set_logger([this](const httplib::Request& request, const httplib::Response& response) {
        if (request.method != "GET") LogRequest(request, response);
        // Called once the answer has left.
        deadline_.Answered(request.remote_port);
    });
}

void ContentServer::LogRequest(const httplib::Request& request, const httplib::Response& response) {
    Engine::Debug::Log(request.method + " " + request.path + " -> " + std::to_string(response.status));
}

void ContentServer::Answer(const httplib::Request& request, httplib::Response& response) const {
    Resolved resolved = Resolve(folder_, request.path);
    if (resolved.lookup == Lookup::Refused) {
        response.status = 403;
        response.set_content("outside the served folder\n", "text/plain");
        return;
    }
    std::string bytes;
    if (resolved.lookup == Lookup::Found) {
        std::ifstream in(resolved.file, std::ios::binary);
        std::ostringstream content;
        content << in.rdbuf();
        if (in)
            bytes = std::move(content).str();
        else
            resolved.lookup = Lookup::NotFound;
    }
    if (resolved.lookup == Lookup::NotFound) {
        response.status = 404;
        response.set_content("not found\n", "text/plain");
        return;
    }
    response.status = 200;
    response.set_content(bytes, ContentType(resolved.file));
}

ContentServer::~ContentServer() { Stop(); }

int ContentServer::Bind(int port) {
    if (port == 0)
        port_ = server_->bind_to_any_port("127.0.0.1");
    else
        port_ = server_->bind_to_port("127.0.0.1", port) ? port : 0;
    return port_;
}

bool ContentServer::PortInUse(int port) {
    int sock = ::socket(AF_INET, SOCK_STREAM, 0);
    if (sock < 0) return false;
    ServerSocketOptions(sock);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool inUse = ::bind(sock, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 &&
                       errno == EADDRINUSE;
    ::close(sock);
    return inUse;
}

void ContentServer::Run() {
    deadline_.Watch(port_);
    server_->listen_after_bind();
    deadline_.Stop();
}

int ContentServer::Start(int port) {
    int bound = Bind(port);
    if (bound == 0) return 0;
    loopEnded_ = false;
    thread_ = std::thread([this] {
        Run();
        loopEnded_ = true;
    });
    // Stop() only ends a loop that runs, so wait for it before handing the server out.
    while (!server_->is_running() && !loopEnded_) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return bound;
}

void ContentServer::Stop() {
    server_->stop();
    if (thread_.joinable()) thread_.join();
    deadline_.Stop();
}

ContentServer::Resolved ContentServer::Resolve(const fs::path& folder, std::string_view requestPath) {
    if (!requestPath.starts_with('/') || requestPath.find('\0') != std::string_view::npos ||
        requestPath.find('\\') != std::string_view::npos) {
        return {Lookup::Refused, {}};
    }
    fs::path relative;
    size_t at = 1;
    while (at <= requestPath.size()) {
        size_t end = std::min(requestPath.find('/', at), requestPath.size());
        std::string_view segment = requestPath.substr(at, end - at);
        if (segment == "..") return {Lookup::Refused, {}};
        if (!segment.empty() && segment != ".") relative /= fs::path(std::string(segment));
        at = end + 1;
    }
    std::error_code ec;
    fs::path root = fs::canonical(folder, ec);
    if (ec) return {Lookup::NotFound, {}};
    fs::path file = fs::canonical(root / relative, ec);
    if (ec) return {Lookup::NotFound, {}};
    if (file == root) return {Lookup::NotFound, {}};
    // Symbolic links are followed by canonical(); where they lead must still be inside the folder.
    if (!IsInside(root, file)) return {Lookup::Refused, {}};
    if (!fs::is_regular_file(file, ec)) return {Lookup::NotFound, {}};
    return {Lookup::Found, file};
}

}  // namespace Tonvale::ContentTool
