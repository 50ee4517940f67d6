/*
 * Serves HTTP/1.0 and 1.1 over non-blocking sockets, with one epoll loop, one set of connections
 * and one handler per thread. Bind opens the listening socket, Start then builds the loops and
 * their threads, and Stop signals an eventfd and joins them. A loop works in rounds: received
 * bytes collect in a connection's input buffer, Parse cuts complete requests from it, Answer gives
 * the round's requests to the handler in one call, and Flush and Settle send the answers in
 * request order. Closed connections leave the map after the round's work, so its lists can hold
 * plain pointers.
 */
#include "server/HttpFront.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstring>
#include <exception>
#include <unordered_map>

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <pthread.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/core/Log.h"

namespace Tonvale::Leaderboard::Server {

namespace {

constexpr int kMaxEvents = 256;
constexpr int kMaxHeaders = 100;
constexpr size_t kReadChunk = 65536;
constexpr int kReadsPerEvent = 4;      // then the other connections get their turn
constexpr int kRequestsPerRound = 32;  // of one connection; its next ones wait for the next round
constexpr int kWaitMs = 250;           // the longest sleep, so time-outs are seen
constexpr int kSweepEveryMs = 100;
constexpr int kAcceptPauseMs = 100;  // after running out of file descriptors

// Steady time, so a change of the wall clock neither cuts connections off nor keeps them past
// their time-outs.
std::int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameWord(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

bool IsTokenChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           std::strchr("!#$%&'*+-.^_`|~", c) != nullptr;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

const char* Reason(int status) {
    static constexpr std::array<std::pair<int, const char*>, 12> kReasons = {{{200, "OK"},
                                                                              {400, "Bad Request"},
                                                                              {403, "Forbidden"},
                                                                              {404, "Not Found"},
                                                                              {408, "Request Timeout"},
                                                                              {413, "Payload Too Large"},
                                                                              {429, "Too Many Requests"},
                                                                              {431, "Request Header Fields Too Large"},
                                                                              {500, "Internal Server Error"},
                                                                              {501, "Not Implemented"},
                                                                              {503, "Service Unavailable"},
                                                                              {414, "URI Too Long"}}};
    for (const auto& [code, text] : kReasons)
        if (code == status) return text;
    return "Unknown";
}

// Where the blank line that ends a head is: the index just past it, or npos. Bare LF line ends
// are taken as well as CRLF.
size_t HeadEnd(std::string_view text) {
    // For "A\r\n\r\n" the first LF is at 2, CR and LF follow at 3 and 4, and the result is 5, the
    // length of the whole text. Anything past the result belongs to the body or to the next
    // request.
    for (size_t at = text.find('\n'); at != std::string_view::npos; at = text.find('\n', at + 1)) {
        if (at + 1 < text.size() && text[at + 1] == '\n') return at + 2;
        if (at + 2 < text.size() && text[at + 1] == '\r' && text[at + 2] == '\n') return at + 3;
    }
    return std::string_view::npos;
}

// Queues one answer at the end of out. The extra headers go in as they are, directly before the
// Connection line, so a non-empty value must consist of complete lines that end in CRLF.
void AppendResponse(std::string& out, const HttpResponse& response, bool keepAlive, bool head,
                    const std::string& extraHeaders, int idleSeconds) {
    out += "HTTP/1.1 ";
    out += std::to_string(response.status);
    out += ' ';
    out += Reason(response.status);
    out += "\r\n";
    if (!response.contentType.empty()) {
        out += "Content-Type: ";
        out += response.contentType;
        out += "\r\n";
    }
    out += "Content-Length: ";
    out += std::to_string(response.body.size());
    out += "\r\n";
    out += extraHeaders;
    if (keepAlive) {
        out += "Connection: keep-alive\r\nKeep-Alive: timeout=";
        out += std::to_string(idleSeconds);
        out += "\r\n\r\n";
    } else {
        out += "Connection: close\r\n\r\n";
    }
    // An answer to HEAD still states the length of the body it leaves out, as HTTP allows, and the
    // client must not wait for those bytes.
    if (!head) out += response.body;
}

std::string PeerText(const sockaddr_storage& address) {
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET) {
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in&>(address).sin_addr, text, sizeof text);
    } else if (address.ss_family == AF_INET6) {
        inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6&>(address).sin6_addr, text, sizeof text);
    }
    return text;
}

}  // namespace

const std::string* HttpRequest::Header(std::string_view name) const {
    for (const auto& [key, value] : headers)
        if (SameWord(key, name)) return &value;
    return nullptr;
}

// Turns %XX into a byte and leaves a malformed or cut-off escape as it stands: "%zz" and a final
// "%4" come out unchanged. With plusIsBlank "a%20b+c" becomes "a b c", without it "a b+c". The
// result can hold any byte value, so "%2F" in a path ends up as an ordinary slash.
std::string PercentDecode(std::string_view text, bool plusIsBlank) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '%' && i + 2 < text.size()) {
            const int high = HexDigit(text[i + 1]);
            const int low = HexDigit(text[i + 2]);
            if (high >= 0 && low >= 0) {
                out += static_cast<char>(high * 16 + low);
                i += 2;
                continue;
            }
        }
        out += plusIsBlank && c == '+' ? ' ' : c;
    }
    return out;
}

// Splits first and decodes afterwards, so an escaped "&" or "=" stays inside its value:
// "a=1%262&b" gives a = "1&2" and b = "". Empty pairs and pairs without a key are passed over.
void ParseQuery(std::string_view query, QueryParams& params) {
    while (!query.empty()) {
        const size_t amp = query.find('&');
        const std::string_view pair = query.substr(0, amp);
        query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
        if (pair.empty()) continue;
        const size_t eq = pair.find('=');
        const std::string_view key = pair.substr(0, eq);
        if (key.empty()) continue;
        const std::string_view value = eq == std::string_view::npos ? std::string_view() : pair.substr(eq + 1);
        params.emplace(PercentDecode(key, true), PercentDecode(value, true));
    }
}

// Expects the head up to and including its blank line, as HeadEnd measures it. False means the
// request is malformed, and request may then be half filled, which is why Parse discards it before
// refusing with 400.
bool ParseRequestHead(std::string_view head, HttpRequest& request, bool& keepAlive, std::int64_t& bodyBytes,
                      bool& chunked) {
    size_t pos = 0;
    // Hands out the next line without its CR or LF and moves pos past it. Text without a closing
    // LF does not count as a line.
    const auto nextLine = [&](std::string_view& line) {
        const size_t end = head.find('\n', pos);
        if (end == std::string_view::npos) return false;
        line = head.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        pos = end + 1;
        return true;
    };
    std::string_view line;
    if (!nextLine(line)) return false;
    // Cutting at the first and the last blank puts any extra blank into the target, where the
    // check below refuses it: "GET /a b HTTP/1.1" yields the target "/a b". With a single blank
    // both positions are equal and there is no version to read.
    const size_t first = line.find(' ');
    const size_t last = line.rfind(' ');
    if (first == std::string_view::npos || first == 0 || last == first) return false;
    const std::string_view method = line.substr(0, first);
    const std::string_view target = line.substr(first + 1, last - first - 1);
    const std::string_view version = line.substr(last + 1);
    if (!std::all_of(method.begin(), method.end(), IsTokenChar) || target.empty() ||
        target.find_first_of(" \t") != std::string_view::npos)
        return false;
    // The version sets the default, persistent for 1.1 and one request per connection for 1.0; a
    // Connection header further down can change it.
    if (version == "HTTP/1.1") {
        keepAlive = true;
    } else if (version == "HTTP/1.0") {
        keepAlive = false;
    } else {
        return false;
    }
    bodyBytes = 0;
    chunked = false;
    bool lengthSeen = false;
    request.headers.clear();
    while (nextLine(line) && !line.empty()) {
        const size_t colon = line.find(':');
        if (colon == std::string_view::npos || colon == 0) return false;
        const std::string_view name = line.substr(0, colon);
        if (!std::all_of(name.begin(), name.end(), IsTokenChar)) return false;  // also folded lines
        const std::string_view value = Trim(line.substr(colon + 1));
        // The hundredth header is still taken and the next one makes the request malformed, so a
        // head of many tiny lines cannot grow the list further.
        if (request.headers.size() >= kMaxHeaders) return false;
        if (SameWord(name, "Content-Length")) {
            std::int64_t length = 0;
            // The number must fill the whole value: "12 " was trimmed before, but "12x", "+12", an
            // empty value and one too large for 64 bits are all refused. A length read wrongly
            // would make part of the body look like the next request.
            auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), length);
            if (value.empty() || ec != std::errc() || end != value.data() + value.size() || length < 0) return false;
            // Two differing lengths leave the request's end unknown.
            if (lengthSeen && length != bodyBytes) return false;
            lengthSeen = true;
            bodyBytes = length;
        } else if (SameWord(name, "Transfer-Encoding")) {
            // Any transfer coding sets the flag, whatever its name, since none is decoded here;
            // Parse answers it with 501.
            chunked = true;
        } else if (SameWord(name, "Connection")) {
            for (std::string_view rest = value; !rest.empty();) {
                const size_t comma = rest.find(',');
                const std::string_view token = Trim(rest.substr(0, comma));
                rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
                if (SameWord(token, "close")) keepAlive = false;
                if (SameWord(token, "keep-alive")) keepAlive = true;
            }
        }
        request.headers.emplace_back(std::string(name), std::string(value));
    }
    request.method = std::string(method);
    // The target is cut at the question mark before decoding, so "%3F" stays part of the path
    // rather than starting a query.
    const size_t question = target.find('?');
    request.path = PercentDecode(target.substr(0, question), false);
    request.params.clear();
    if (question != std::string_view::npos) ParseQuery(target.substr(question + 1), request.params);
    return true;
}

// One thread's share of the connections: its own epoll set, its own handler, nothing shared but
// the listening socket (which wakes one waiting loop per arrival) and the stop signal.
class HttpFront::Loop {
public:
    Loop(const Settings& settings, int listenFd, int stopFd, std::unique_ptr<HttpHandler> handler)
        : settings_(settings), listenFd_(listenFd), stopFd_(stopFd), handler_(std::move(handler)) {}
    // The map holds open sockets only, because closed ones are erased along with their entries.
    // The listening socket and the stop signal belong to HttpFront and are left alone.
    ~Loop() {
        for (auto& [fd, connection] : connections_) ::close(fd);
        if (epoll_ >= 0) ::close(epoll_);
    }
    Loop(const Loop&) = delete;
    Loop& operator=(const Loop&) = delete;

    // Must succeed before Run. The set is level-triggered, so whatever a round leaves unread or
    // unaccepted is reported again by the next wait.
    bool Open() {
        epoll_ = epoll_create1(EPOLL_CLOEXEC);
        if (epoll_ < 0) return false;
        epoll_event stop{};
        stop.events = EPOLLIN;
        stop.data.fd = stopFd_;
        return epoll_ctl(epoll_, EPOLL_CTL_ADD, stopFd_, &stop) == 0 && WatchListen(true);
    }

    void Run() {
        std::array<epoll_event, kMaxEvents> events{};
        std::int64_t stopDeadline = 0;
        std::int64_t lastSweep = NowMs();
        while (true) {
            // Requests in the backlog are already in memory and no event will announce them, so
            // the loop must not sleep while there are any.
            const int wait = !backlog_.empty() ? 0 : stopping_ ? kSweepEveryMs / 2 : kWaitMs;
            const int ready = epoll_wait(epoll_, events.data(), kMaxEvents, wait);
            // One time stamp serves the whole round, which spares a clock call per connection.
            const std::int64_t now = NowMs();
            // Connections with requests left over from the last round go first.
            backlog_.swap(waiting_);
            for (Connection* c : waiting_) {
                c->more = false;
                Touch(*c);
                if (!c->dead) Parse(*c, now);
            }
            // Emptied here so that the next swap gives backlog_ an empty list. FinishRound refills
            // backlog_ during the same round, which is why the loop above walks a separate one.
            waiting_.clear();
            for (int i = 0; i < ready; ++i) {
                const int fd = events[i].data.fd;
                if (fd == stopFd_) {
                    if (!stopping_) {
                        stopping_ = true;
                        // From here on the loop ends as soon as its last connection is gone, or
                        // once the grace time has passed; its destructor then closes what is left.
                        stopDeadline = now + settings_.stopGraceMs;
                        BeginStop();
                    }
                } else if (fd == listenFd_) {
                    Accept(now);
                } else if (auto found = connections_.find(fd); found != connections_.end()) {
                    Serve(*found->second, events[i].events, now);
                }
            }
            // Sockets are closed in this call and in Sweep, both after the event list has been
            // worked through, so no event of the round can refer to a descriptor number that was
            // closed and given out again.
            FinishRound(now);
            if (now - lastSweep >= kSweepEveryMs) {
                Sweep(now);
                lastSweep = now;
            }
            if (stopping_ && (connections_.empty() || now >= stopDeadline)) break;
        }
    }

private:
    // Consumed bytes stay at the front of both buffers and are skipped by parsed and sent, which
    // avoids moving the rest after each request or partial write. The invariants are parsed <=
    // in.size() and sent <= out.size().
    struct Connection {
        int fd = -1;
        std::string peer;
        std::string in;
        size_t parsed = 0;  // bytes of in taken as requests
        std::string out;
        size_t sent = 0;            // bytes of out written
        bool closing = false;       // no further request is read; closed once out is sent
        bool peerDone = false;      // the peer will send nothing more
        bool dead = false;          // closed at the end of the round
        bool touched = false;       // in this round's list
        bool more = false;          // complete requests wait in `in` for the next round
        std::uint32_t watched = 0;  // the events epoll watches for it
        std::int64_t since = 0;     // ms: the last request or answer, for the idle time-out
        std::int64_t writing = 0;   // ms: the last bytes written while answers wait
        size_t Pending() const { return out.size() - sent; }
    };

    // A request of this round, or an answer the front makes itself (a malformed request).
    struct Pending {
        Connection* connection = nullptr;
        bool keepAlive = true;
        bool head = false;
        int request = -1;  // index in requests_, or -1 with `ready` the answer
        HttpResponse ready;
    };

    // Pausing removes the socket from the set and resuming adds it again, because Linux accepts
    // EPOLLEXCLUSIVE when a descriptor is added but not when it is modified. Calls must therefore
    // alternate between on and off.
    bool WatchListen(bool on) {
        if (on) {
            epoll_event listen{};
            listen.events = EPOLLIN | EPOLLEXCLUSIVE;
            listen.data.fd = listenFd_;
            return epoll_ctl(epoll_, EPOLL_CTL_ADD, listenFd_, &listen) == 0;
        }
        return epoll_ctl(epoll_, EPOLL_CTL_DEL, listenFd_, nullptr) == 0;
    }

    void Accept(std::int64_t now) {
        // The stop signal and an arrival can be reported in the same round, and a connection taken
        // after BeginStop would miss being marked as closing.
        if (stopping_) return;
        sockaddr_storage peer{};
        socklen_t length = sizeof peer;
        const int fd = accept4(listenFd_, reinterpret_cast<sockaddr*>(&peer), &length, SOCK_NONBLOCK | SOCK_CLOEXEC);
        // The listening socket is non-blocking, so losing an arrival to another loop, or to a
        // client that has given up, shows as an error here and simply ends the attempt.
        if (fd < 0) {
            if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
                // Out of descriptors: stop listening a moment rather than wake on the same arrival.
                Engine::Debug::LogError(std::string("Leaderboard server cannot accept: ") + std::strerror(errno));
                WatchListen(false);
                acceptPausedUntil_ = now + kAcceptPauseMs;
            }
            return;
        }
        // Without TCP_NODELAY the kernel may hold a small answer back until the client
        // acknowledges the previous one.
        int on = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        auto connection = std::make_unique<Connection>();
        connection->fd = fd;
        connection->peer = PeerText(peer);
        connection->since = now;
        connection->watched = EPOLLIN | EPOLLRDHUP;
        epoll_event event{};
        event.events = connection->watched;
        event.data.fd = fd;
        if (epoll_ctl(epoll_, EPOLL_CTL_ADD, fd, &event) != 0) {
            ::close(fd);
            return;
        }
        connections_.emplace(fd, std::move(connection));
    }

    // The flag keeps a connection that is in both the backlog and the event list from being listed
    // twice, so FinishRound settles it once per round.
    void Touch(Connection& c) {
        if (c.touched) return;
        c.touched = true;
        touched_.push_back(&c);
    }

    void Serve(Connection& c, std::uint32_t events, std::int64_t now) {
        Touch(c);
        // The connection has failed or is shut in both directions, so queued answers can no longer
        // arrive and are dropped with it.
        if (events & (EPOLLERR | EPOLLHUP)) {
            c.dead = true;
            return;
        }
        // Writing comes first: it may bring the waiting output below maxPendingOutput, which lets
        // the read and the parse after it go ahead.
        if (events & EPOLLOUT) Flush(c, now);
        if ((events & (EPOLLIN | EPOLLRDHUP)) && !c.dead) Read(c);
        if (!c.dead) Parse(c, now);
    }

    // A client that does not take its answers is not read either once maxPendingOutput bytes wait,
    // so the pressure passes back to it through TCP instead of filling this process's memory.
    bool MayRead(const Connection& c) const {
        return !c.closing && !c.peerDone && !stopping_ && c.Pending() < settings_.maxPendingOutput;
    }

    void Read(Connection& c) {
        // One event reads at most 4 chunks of 65536 bytes, 256 KiB, before the next connection is
        // served.
        for (int reads = 0; reads < kReadsPerEvent && MayRead(c); ++reads) {
            const ssize_t n = ::recv(c.fd, scratch_.data(), scratch_.size(), 0);
            if (n > 0) c.in.append(scratch_.data(), static_cast<size_t>(n));
            if (n == 0) {
                c.peerDone = true;
                return;
            }
            if (n < 0) {
                // These three errors leave the connection usable: there is nothing to read now, or
                // a signal came in between, and the next wait reports the socket again if data is
                // there.
                if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) c.dead = true;
                return;
            }
            // A read that does not fill the buffer has most likely emptied the socket, so the
            // further call that would only say so is saved. Bytes arriving meanwhile raise a new
            // event.
            if (static_cast<size_t>(n) < kReadChunk) return;
        }
    }

    // Queues the refusal behind the requests already taken from this connection, so their answers
    // still go out before it. The connection ends with it, because the bytes after a refused
    // request cannot be told apart from its remains.
    void Refuse(Connection& c, int status) {
        Pending answer;
        answer.connection = &c;
        answer.keepAlive = false;
        answer.ready.status = status;
        pending_.push_back(std::move(answer));
        c.closing = true;
    }

    // Takes the complete requests the connection has sent, up to one that ends it; a few a round,
    // so a client that pipelines many takes turns with the others.
    void Parse(Connection& c, std::int64_t now) {
        for (int taken = 0; !c.closing; ++taken) {
            // Only output from earlier rounds counts in Pending here, as this round's answers are
            // not written yet; the cap on requests is what bounds those.
            if (taken == kRequestsPerRound || c.Pending() >= settings_.maxPendingOutput) {
                c.more = c.parsed < c.in.size();
                break;
            }
            std::string_view rest(c.in.data() + c.parsed, c.in.size() - c.parsed);
            // Blank lines between requests are allowed before a request line.
            while (!rest.empty() && (rest.front() == '\r' || rest.front() == '\n')) {
                rest.remove_prefix(1);
                ++c.parsed;
            }
            const size_t end = HeadEnd(rest);
            if (end == std::string_view::npos || end > settings_.maxHeadBytes) {
                // When no end was found, end is npos and the bytes received so far are measured
                // instead, so an endless head is refused without waiting for its blank line. The
                // 414 is for a long request line: with a limit of 8000, a first LF at 5000 gives
                // 414, one at 200 gives 431.
                if (std::min(end, rest.size()) > settings_.maxHeadBytes) {
                    const size_t lineEnd = rest.find('\n');
                    Refuse(c, lineEnd == std::string_view::npos || lineEnd > settings_.maxHeadBytes / 2 ? 414 : 431);
                }
                break;
            }
            requests_.emplace_back();
            HttpRequest& request = requests_.back();
            bool keepAlive = true;
            bool chunked = false;
            std::int64_t body = 0;
            if (!ParseRequestHead(rest.substr(0, end), request, keepAlive, body, chunked)) {
                requests_.pop_back();
                Refuse(c, 400);
                break;
            }
            // A chunked body is not read here: its end would be guessed, and the next request with it.
            if (chunked || static_cast<size_t>(body) > settings_.maxBodyBytes) {
                requests_.pop_back();
                Refuse(c, chunked ? 501 : 413);
                break;
            }
            // parsed has not moved past this request yet, so the next Parse starts again at its
            // head once more bytes are in. That is also why the half-made entry must go: Answer
            // would otherwise have a request with no Pending.
            if (rest.size() < end + static_cast<size_t>(body)) {
                requests_.pop_back();  // the body is still on its way
                break;
            }
            c.parsed += end + static_cast<size_t>(body);
            c.since = now;
            request.remoteAddr = c.peer;
            Pending pending;
            pending.connection = &c;
            pending.keepAlive = keepAlive && !stopping_;
            pending.head = request.method == "HEAD";
            pending.request = static_cast<int>(requests_.size()) - 1;
            pending_.push_back(std::move(pending));
            // Requests the client pipelined behind its last one stay unread, as HTTP prescribes
            // after "close".
            if (!keepAlive) c.closing = true;
        }
        // The buffer may be changed only after the loop, since rest points into it. Leftover bytes
        // are moved to the front once 65536 consumed ones have gathered, not after each small
        // request.
        if (c.parsed == c.in.size()) {
            c.in.clear();
            c.parsed = 0;
        } else if (c.parsed >= kReadChunk) {
            c.in.erase(0, c.parsed);
            c.parsed = 0;
        }
    }

    void Flush(Connection& c, std::int64_t now) {
        while (c.Pending() > 0) {
            // Without MSG_NOSIGNAL, writing to a connection the client has closed would raise
            // SIGPIPE, which by default ends the whole process.
            const ssize_t n = ::send(c.fd, c.out.data() + c.sent, c.Pending(), MSG_NOSIGNAL);
            if (n > 0) {
                c.sent += static_cast<size_t>(n);
                c.writing = now;
                continue;
            }
            // The socket's buffer is full: the rest stays queued, and Settle asks for EPOLLOUT so
            // that Serve comes back here.
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
            if (n < 0 && errno == EINTR) continue;
            c.dead = true;
            return;
        }
        c.out.clear();
        c.sent = 0;
        c.since = now;
    }

    void FinishRound(std::int64_t now) {
        // Answers must be queued before the loop below, which writes them at once and can close a
        // connection whose last answer is out.
        if (!pending_.empty()) Answer();
        for (Connection* c : touched_) {
            c->touched = false;
            if (!c->dead) Flush(*c, now);
            Settle(*c);
            // Requests held back go next round; one held by answers not yet taken waits to write.
            if (c->fd >= 0 && c->more && !c->closing && c->Pending() < settings_.maxPendingOutput)
                backlog_.push_back(c);
        }
        touched_.clear();
        // The map is keyed by descriptor, and the kernel may reuse a closed number for the next
        // accept, so the old entry has to be gone before then.
        for (const int fd : closed_) connections_.erase(fd);
        closed_.clear();
    }

    // Runs the round's requests through the handler and queues every answer on its connection.
    void Answer() {
        exchanges_.clear();
        for (const Pending& p : pending_) {
            // The addresses are taken only now that Parse has finished for the round: requests_
            // may move its elements as it grows, which is why Pending keeps an index.
            if (p.request >= 0) exchanges_.push_back({&requests_[static_cast<size_t>(p.request)], {}});
        }
        if (!exchanges_.empty()) {
            try {
                handler_->Handle(exchanges_);
            } catch (const std::exception& error) {
                Engine::Debug::LogError(std::string("Leaderboard server failed on a request: ") + error.what());
                // The batch fails as a whole: an answer the handler had already filled in is
                // replaced too, since nothing tells how far it got.
                for (HttpExchange& e : exchanges_) e.response = HttpResponse{500, {}, {}};
            }
        }
        // Steps through exchanges_ in the order they were added and skips refusals, which have
        // none. With a request, a refusal and a request pending, the third entry takes exchange 1.
        size_t next = 0;
        for (Pending& p : pending_) {
            const HttpResponse& response = p.request >= 0 ? exchanges_[next++].response : p.ready;
            if (!p.connection->dead) {
                // Starts the write time-out when output begins to wait. If older answers are still
                // queued their clock keeps running, so new answers do not extend a stalled
                // client's time.
                if (p.connection->Pending() == 0) p.connection->writing = NowMs();
                AppendResponse(p.connection->out, response, p.keepAlive, p.head, settings_.extraHeaders,
                               settings_.idleTimeoutMs / 1000);
            }
            if (!p.keepAlive) p.connection->closing = true;
        }
        pending_.clear();
        requests_.clear();
    }

    // Closes what is finished, and watches for what the connection waits on next.
    void Settle(Connection& c) {
        // A connection that is ending stays open until its queued answers are sent; a failed one
        // goes at once.
        if (c.dead || ((c.closing || c.peerDone) && c.Pending() == 0)) {
            Close(c);
            return;
        }
        std::uint32_t want = c.Pending() > 0 ? static_cast<std::uint32_t>(EPOLLOUT) : 0U;
        // Both read events are dropped together. If they stayed on while reading is held back,
        // unread data or the end of the stream would wake the loop again and again.
        if (MayRead(c)) want |= EPOLLIN | EPOLLRDHUP;
        if (want == c.watched) return;
        epoll_event event{};
        event.events = want;
        event.data.fd = c.fd;
        if (epoll_ctl(epoll_, EPOLL_CTL_MOD, c.fd, &event) != 0) {
            Close(c);
            return;
        }
        c.watched = want;
    }

    void Close(Connection& c) {
        // Makes a second call harmless, as the descriptor is set to -1 below.
        if (c.fd < 0) return;
        epoll_ctl(epoll_, EPOLL_CTL_DEL, c.fd, nullptr);
        // What the client sent and nobody read would make the close a reset, which can throw away
        // the answer it has not read yet (a refusal, say): end the sending side, drop the rest.
        ::shutdown(c.fd, SHUT_WR);
        // At most 16 reads of 4096 bytes, 64 KiB, are thrown away, so a client that keeps sending
        // cannot hold the loop here.
        char drain[4096];
        for (int i = 0; i < 16 && ::recv(c.fd, drain, sizeof drain, MSG_DONTWAIT) > 0; ++i) {
        }
        ::close(c.fd);
        // Sweep runs after the backlog is filled, and without this the next round would follow a
        // pointer to an erased connection.
        if (c.more) std::erase(backlog_, &c);
        c.dead = true;
        closed_.push_back(c.fd);  // erased once nothing of the round points at it
        c.fd = -1;
    }

    void Sweep(std::int64_t now) {
        // The pause is checked when a sweep runs, so listening can resume later than the 100 ms:
        // an idle loop may sleep up to 250 ms first.
        if (acceptPausedUntil_ != 0 && now >= acceptPausedUntil_ && !stopping_) {
            acceptPausedUntil_ = 0;
            WatchListen(true);
        }
        for (auto& [fd, connection] : connections_) {
            Connection& c = *connection;
            // Exactly one of the two limits applies at a time: waiting output is judged by its
            // last progress, a connection with none by its idle time.
            const bool stalled = c.Pending() > 0 && now - c.writing > settings_.writeTimeoutMs;
            const bool idle = c.Pending() == 0 && now - c.since > settings_.idleTimeoutMs;
            if (stalled || idle) Close(c);
        }
        // Close only notes the descriptor, because erasing an entry inside the loop above would
        // invalidate its iterator.
        for (const int fd : closed_) connections_.erase(fd);
        closed_.clear();
    }

    void BeginStop() {
        // During an accept pause the socket is already out of the set, and clearing the pause
        // keeps Sweep from adding it back.
        if (acceptPausedUntil_ == 0) WatchListen(false);
        acceptPausedUntil_ = 0;
        for (auto& [fd, connection] : connections_) {
            // Requests already parsed this round are still answered; unparsed ones are not.
            // Touching each connection makes FinishRound close those with nothing left to send.
            connection->closing = true;
            Touch(*connection);
        }
    }

    const Settings& settings_;
    const int listenFd_;
    const int stopFd_;
    std::unique_ptr<HttpHandler> handler_;
    int epoll_ = -1;
    bool stopping_ = false;
    std::int64_t acceptPausedUntil_ = 0;
    std::unordered_map<int, std::unique_ptr<Connection>> connections_;
    std::vector<Connection*> touched_;
    std::vector<Connection*> backlog_;  // more == true, for the next round
    std::vector<Connection*> waiting_;
    std::vector<int> closed_;
    std::vector<HttpRequest> requests_;
    std::vector<Pending> pending_;
    std::vector<HttpExchange> exchanges_;
    std::vector<char> scratch_ = std::vector<char>(kReadChunk);  // each read lands here first
};

HttpFront::HttpFront(Settings settings, HandlerFactory factory)
    : settings_(std::move(settings)), factory_(std::move(factory)) {}

HttpFront::~HttpFront() {
    Stop();
    if (listenFd_ >= 0) ::close(listenFd_);
    if (stopFd_ >= 0) ::close(stopFd_);
}

// Tries the resolved addresses in turn and returns the port of the first that can listen, or 0 if
// none can. Port 0 asks the system for a free one, which is why the result is read back with
// getsockname.
int HttpFront::Bind(const std::string& address, int port) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE;
    addrinfo* found = nullptr;
    if (getaddrinfo(address.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) return 0;
    int bound = 0;
    for (addrinfo* at = found; at != nullptr && bound == 0; at = at->ai_next) {
        const int fd = ::socket(at->ai_family, at->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, at->ai_protocol);
        if (fd < 0) continue;
        // SO_REUSEADDR lets a restarted server bind its port while connections of the previous run
        // are still in TIME_WAIT.
        int on = 1;
        ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        sockaddr_storage local{};
        socklen_t length = sizeof local;
        if (::bind(fd, at->ai_addr, at->ai_addrlen) != 0 || ::listen(fd, settings_.listenBacklog) != 0 ||
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length) != 0) {
            ::close(fd);
            continue;
        }
        bound = ntohs(local.ss_family == AF_INET6 ? reinterpret_cast<const sockaddr_in6&>(local).sin6_port
                                                  : reinterpret_cast<const sockaddr_in&>(local).sin_port);
        // An earlier socket is given up only when its replacement is already listening.
        if (listenFd_ >= 0) ::close(listenFd_);
        listenFd_ = fd;
    }
    freeaddrinfo(found);
    return bound;
}

// Needs a successful Bind and no running threads. The handlers are made here on the caller's
// thread, though each is later used by its loop's thread.
bool HttpFront::Start() {
    if (listenFd_ < 0 || !threads_.empty()) return false;
    if (stopFd_ < 0) stopFd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (stopFd_ < 0) return false;
    for (int i = 0; i < std::max(1, settings_.threads); ++i) {
        auto loop = std::make_unique<Loop>(settings_, listenFd_, stopFd_, factory_(i));
        // A loop that cannot open ends the set-up, and the server runs with those made so far;
        // Start fails only when there are none.
        if (!loop->Open()) break;
        loops_.push_back(std::move(loop));
    }
    if (loops_.empty()) return false;
    for (size_t i = 0; i < loops_.size(); ++i) {
        threads_.emplace_back([run = loops_[i].get()] { run->Run(); });
        // Named, so an operator's thread view tells the serving threads apart.
        const std::string name = (settings_.threadName + "-" + std::to_string(i)).substr(0, 15);
        pthread_setname_np(threads_.back().native_handle(), name.c_str());
    }
    return true;
}

void HttpFront::Stop() {
    if (threads_.empty()) return;
    const std::uint64_t one = 1;
    // The loops watch this descriptor but do not read it, so it stays readable and one write
    // reaches them all.
    [[maybe_unused]] const ssize_t written = ::write(stopFd_, &one, sizeof one);
    for (std::thread& thread : threads_) thread.join();
    threads_.clear();
    // Only after the joins, as the threads run on plain pointers to these loops.
    loops_.clear();
    ::close(listenFd_);
    // Keeps the destructor from closing the descriptor again, and makes Start refuse until Bind
    // has opened a new one.
    listenFd_ = -1;
}

}  // namespace Tonvale::Leaderboard::Server
