/*
 * Carries one GET through the browser's fetch, or reads a file address on the spot. Configure
 * checks the address and prepares the request headers, Start sets the work going, and the
 * callbacks merely record progress and that the end has come. Ended is meant to be polled with the
 * current time and also applies the low-speed rule. Finish does the rest in one go: it takes
 * status, headers and body from the fetch, picks the error text and stores the body in memory or
 * in the download's file. Abort drops a fetch and its partial file instead.
 */
#include "platform/net/HttpTransfer.h"

#ifdef __EMSCRIPTEN__  // the desktop's transfer is HttpTransfer.cpp (curl)
#include <emscripten/fetch.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string_view>

#include "platform/net/HttpRequest.h"

namespace Engine {
namespace {

// Both rooms are taken in Configure; longer texts still work, but grow.
constexpr size_t kHeaderRoom = 8192;
constexpr size_t kErrorRoom = 256;

bool IsLoopbackHost(std::string_view host) {
    return host == "localhost" || host.starts_with("127.") || host == "[::1]" || host == "::1";
}

// The host of an http(s) address; empty for anything else.
std::string_view HostOf(std::string_view url) {
    // After the scheme, "me@box:80/x" shrinks to "me@box:80", then "box:80", then "box". The path
    // goes first so that an @ or colon inside it cannot mislead the later cuts.
    const size_t scheme = url.find("://");
    if (scheme == std::string_view::npos) return {};
    std::string_view rest = url.substr(scheme + 3);
    rest = rest.substr(0, std::min(rest.find('/'), rest.size()));
    if (const size_t at = rest.rfind('@'); at != std::string_view::npos) rest.remove_prefix(at + 1);
    // An IPv6 host has colons of its own, so it ends at its bracket. With no closing bracket, npos
    // + 1 wraps to 0 and the host is empty.
    if (rest.starts_with("[")) return rest.substr(0, std::min(rest.find(']') + 1, rest.size()));
    return rest.substr(0, std::min(rest.find(':'), rest.size()));
}

}  // namespace

HttpTransfer::HttpTransfer(HttpRequest& request) : request_(request) {}

// Finish leaves the fetch open, because it reads the body from the fetch's own memory; it is
// closed here unless Abort has done so.
HttpTransfer::~HttpTransfer() {
    if (fetch_) emscripten_fetch_close(fetch_);
}

void HttpTransfer::Fail(std::string text) {
    request_.error_ = std::move(text);
    request_.succeeded_ = false;
    request_.done_ = true;
}

bool HttpTransfer::Configure() {
    const std::string& url = request_.url_;
    // The scheme is compared as written, in lower case. The flag later decides where Start and
    // Finish take the body from.
    isFile_ = url.starts_with("file://");
    if (!isFile_ && !url.starts_with("http://") && !url.starts_with("https://")) {
        Fail("Protocol not supported: " + url);
        return false;
    }
    // File addresses count as loopback, which keeps ReachabilityHint silent about them.
    loopback_ = isFile_ || IsLoopbackHost(HostOf(url));
    const HttpOptions& options = request_.options_;
    // These are the headers to send, as name and value in turn; request_.headerText_ holds the
    // ones received.
    for (const HttpHeader& header : options.headers) {
        headerText_.push_back(header.name);
        headerText_.push_back(header.value);
    }
    // Pointers are taken only when the list is complete: a growing vector moves its strings, and a
    // short string's characters move with it. One header gives two strings and three pointers, the
    // last being the null that ends the list.
    for (const std::string& text : headerText_) headerPointers_.push_back(text.c_str());
    headerPointers_.push_back(nullptr);
    request_.headerText_.reserve(kHeaderRoom);
    request_.error_.reserve(kErrorRoom);
    if (!request_.destinationPath_.empty()) {
        tempPath_ = request_.destinationPath_ + ".download";
        file_.reset(std::fopen(tempPath_.c_str(), "wb"));
        if (!file_) {
            Fail("Cannot write " + tempPath_ + ": " + std::strerror(errno));
            return false;
        }
    }
    return true;
}

// With synchronous set, emscripten_fetch returns after the transfer is over; otherwise the
// callbacks report the end later.
void HttpTransfer::Start(bool synchronous) {
    if (isFile_) {
        ReadFileAddress();
        return;
    }
    const HttpOptions& options = request_.options_;
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    // Loading to memory keeps the whole body in the fetch until it is closed, for downloads too.
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY | (synchronous ? EMSCRIPTEN_FETCH_SYNCHRONOUS : 0);
    attr.userData = this;
    attr.onsuccess = &HttpTransfer::OnSuccess;
    attr.onerror = &HttpTransfer::OnError;
    attr.onprogress = &HttpTransfer::OnProgress;
    // The closing null is there even without headers, so a size of 1 means none.
    attr.requestHeaders = headerPointers_.size() > 1 ? headerPointers_.data() : nullptr;
    // The browser has no separate connect limit: the whole transfer's limit stands for both.
    attr.timeoutMSecs = static_cast<unsigned long>(std::max<long>(options.timeoutMs, 0));
    fetch_ = emscripten_fetch(&attr, request_.url_.c_str());
    if (!fetch_) {
        Fail("Cannot start a transfer");
        ended_ = true;
        return;
    }
    if (synchronous) ended_ = true;
}

void HttpTransfer::ReadFileAddress() {
    // Set before reading, as success and failure both end the transfer here.
    ended_ = true;
    std::ifstream in(request_.url_.substr(std::strlen("file://")), std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    // Opening failures show on in. An empty file sets only content's fail bit, so it passes as an
    // empty body.
    if (!in) {
        // Finish takes a non-empty error on a file address as the sign of failure.
        request_.error_ = "Couldn't read a file:// file";
        return;
    }
    fileBody_ = std::move(content).str();
}

void HttpTransfer::OnSuccess(emscripten_fetch_t* fetch) { static_cast<HttpTransfer*>(fetch->userData)->ended_ = true; }

// Same as success, since Finish goes by the status: an answer such as 404 arrives through this
// callback too.
void HttpTransfer::OnError(emscripten_fetch_t* fetch) { static_cast<HttpTransfer*>(fetch->userData)->ended_ = true; }

void HttpTransfer::OnProgress(emscripten_fetch_t* fetch) {
    auto& self = *static_cast<HttpTransfer*>(fetch->userData);
    HttpRequest& request = self.request_;
    // A total of 0 means the length is unknown; expected_ then keeps its -1 and Progress() stays
    // at 0.
    if (fetch->totalBytes > 0) request.expected_ = static_cast<std::int64_t>(fetch->totalBytes);
    request.received_ = fetch->dataOffset + fetch->numBytes;
    const std::uint64_t limit = request.options_.maxBytes;
    // An announced length is enough: with a limit of 1000 and a total of 4000, the first progress
    // event ends the transfer.
    if (limit > 0 && (request.received_ > limit || (fetch->totalBytes > 0 && fetch->totalBytes > limit))) {
        self.tooLarge_ = true;
        self.ended_ = true;
    }
}

bool HttpTransfer::Ended(std::uint64_t nowMs) {
    if (ended_) return true;
    const HttpOptions& options = request_.options_;
    if (options.lowSpeedBytesPerSecond <= 0 || options.lowSpeedSeconds <= 0) return false;
    // The low-speed rule: fewer than limit × seconds bytes in a window of that many seconds fails.
    if (speedMarkMs_ == 0) {
        speedMarkMs_ = nowMs;
        speedMarkBytes_ = request_.received_;
        return false;
    }
    const std::uint64_t window = static_cast<std::uint64_t>(options.lowSpeedSeconds) * 1000;
    // The subtraction is unsigned, so nowMs must not run backwards between calls.
    if (nowMs - speedMarkMs_ < window) return false;
    const std::uint64_t needed = static_cast<std::uint64_t>(options.lowSpeedBytesPerSecond) *
                                 static_cast<std::uint64_t>(options.lowSpeedSeconds);
    // At 100 bytes a second for 5 seconds, a window of 5000 ms needs 500 bytes: 499 fail, 500 open
    // the next window.
    if (request_.received_ - speedMarkBytes_ < needed) {
        tooSlow_ = true;
        return true;
    }
    speedMarkMs_ = nowMs;
    speedMarkBytes_ = request_.received_;
    return false;
}

// Sets done_ at once, because the file work is done here as well and no later step can change the
// result.
void HttpTransfer::Finish() {
    request_.done_ = true;
    request_.succeeded_ = false;
    std::string& error = request_.error_;
    const char* data = isFile_ ? fileBody_.data() : (fetch_ ? fetch_->data : nullptr);
    std::uint64_t length = isFile_ ? fileBody_.size() : (fetch_ ? fetch_->numBytes : 0);
    const long status = fetch_ ? static_cast<long>(fetch_->status) : 0;
    request_.status_ = status;
    if (fetch_ && status > 0) {
        // The status line as an answer's first header line reads, then the answer's headers.
        request_.headerText_.assign("HTTP/1.1 " + std::to_string(status) + " " + fetch_->statusText);
        // Taken before the headers are added, as StatusLine() and Headers() both divide the text
        // at this length.
        request_.statusLength_ = request_.headerText_.size();
        const size_t size = emscripten_fetch_get_response_headers_length(fetch_);
        // One extra byte for the terminating zero, which the resize then cuts off.
        std::string raw(size + 1, '\0');
        emscripten_fetch_get_response_headers(fetch_, raw.data(), raw.size());
        raw.resize(size);
        std::string_view rest(raw);
        while (!rest.empty()) {
            const size_t end = std::min(rest.find('\n'), rest.size());
            const std::string_view line = TrimSpace(rest.substr(0, end));
            rest.remove_prefix(std::min(end + 1, rest.size()));
            if (line.find(':') == std::string_view::npos) continue;
            request_.headerText_ += '\n';
            request_.headerText_ += line;
        }
    }
    const std::uint64_t limit = request_.options_.maxBytes;
    // Checked again on the final length, since a file address has no progress events.
    if (limit > 0 && length > limit) tooLarge_ = true;
    if (tooLarge_) {
        error.assign("The answer is larger than the " + std::to_string(limit) + " bytes allowed");
    } else if (tooSlow_) {
        error.assign("Operation too slow");
    } else if (isFile_ && !error.empty()) {
        // error already says what went wrong
    } else if (!isFile_ && status == 0) {
        error.assign("Couldn't connect to server");
    } else if (status >= 400) {
        error.assign(request_.StatusLine());
    } else {
        request_.succeeded_ = true;
    }
    // A failed request keeps the count of its last progress event.
    if (request_.succeeded_) request_.received_ = length;
    if (!file_) {
        if (request_.succeeded_ && data) request_.body_.assign(data, static_cast<size_t>(length));
        return;
    }
    // A download lands under its real name only when it is whole, so a broken transfer never
    // leaves a file that later reads as complete.
    bool written = !request_.succeeded_ || length == 0 ||
                   std::fwrite(data, 1, static_cast<size_t>(length), file_.get()) == length;
    // The file is flushed and closed for failed requests too, before it is deleted below; each
    // call stands on the left of && so that an earlier failure cannot skip it.
    written = std::fflush(file_.get()) == 0 && written;
    written = std::fclose(file_.release()) == 0 && written;
    if (request_.succeeded_ && !written) {
        request_.succeeded_ = false;
        error = "Cannot write " + tempPath_;
    } else if (request_.succeeded_ && length == 0) {
        request_.succeeded_ = false;
        error = "Downloaded file is empty";
    }
    // Comes after the close, so that buffered bytes cannot still be missing under the real name.
    if (request_.succeeded_ && std::rename(tempPath_.c_str(), request_.destinationPath_.c_str()) != 0) {
        request_.succeeded_ = false;
        error = "Cannot move " + tempPath_ + " to " + request_.destinationPath_ + ": " + std::strerror(errno);
    }
    if (!request_.succeeded_) ::unlink(tempPath_.c_str());
}

void HttpTransfer::Abort() {
    if (fetch_) {
        emscripten_fetch_close(fetch_);
        // Keeps the destructor from closing the fetch again.
        fetch_ = nullptr;
    }
    if (!file_) return;
    std::fclose(file_.release());
    ::unlink(tempPath_.c_str());
}

bool HttpTransfer::ReachabilityHint(NetworkReachability& out) const {
    if (loopback_ || !fetch_) return false;
    // Whatever the status, even 500, an answer proves the network was reached.
    out = fetch_->status > 0 ? NetworkReachability::ReachableViaLocalArea : NetworkReachability::NotReachable;
    return true;
}

}  // namespace Engine

#endif
