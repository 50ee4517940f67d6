/*
 * Carries one GET through a curl easy handle and writes what comes back into the request it
 * serves; the trimming helper is compiled for the browser build too. Configure must succeed before
 * the handle runs. While it runs, the static callbacks find the transfer through the user pointer,
 * keep the latest answer's header text and send the body to memory or to a temporary file. Finish
 * then turns curl's result into status, success flag and error text. A download needs two more
 * steps: FinishFile puts the file in place and holds back any failure, which ApplyFileResult
 * copies to the request.
 */
#include "platform/net/HttpTransfer.h"

namespace Engine {

std::string_view TrimSpace(std::string_view text) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace Engine

#ifndef __EMSCRIPTEN__  // the browser's transfer is HttpTransferWeb.cpp
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "platform/net/HttpRequest.h"

namespace Engine {
namespace {

// A long, because curl_easy_setopt is variadic and reads this option as one; an int here would be
// passed with the wrong size.
constexpr long kMaxRedirects = 20;

// Room for the final answer's header lines and for an error text, taken when the transfer is
// configured so that neither grows inside a pump. Larger headers still work; they grow.
constexpr size_t kHeaderRoom = 8192;
constexpr size_t kErrorRoom = CURL_ERROR_SIZE + 64;

// Formats on the stack, so text grows only if its reserved room is used up. The largest 64-bit
// number has 20 digits and fits the 24, so the error code can be ignored.
void AppendNumber(std::string& text, std::uint64_t number) {
    std::array<char, 24> digits{};
    const auto [end, ignored] = std::to_chars(digits.data(), digits.data() + digits.size(), number);
    (void)ignored;
    text.append(digits.data(), end);
}

// A server on this machine answers with no network at all, so ReachabilityHint draws nothing from
// such hosts.
bool IsLoopbackHost(std::string_view host) {
    return host == "localhost" || host.starts_with("127.") || host == "[::1]" || host == "::1";
}

}  // namespace

// The handle may come back null; a constructor cannot report that, so Configure tests it first.
HttpTransfer::HttpTransfer(HttpRequest& request) : request_(request), easy_(curl_easy_init()) {}

HttpTransfer::~HttpTransfer() = default;

// Ends the request before any transfer has run. Finish, by contrast, leaves done_ alone, since a
// download still has its file steps ahead.
void HttpTransfer::Fail(std::string text) {
    request_.error_ = std::move(text);
    request_.succeeded_ = false;
    request_.done_ = true;
}

bool HttpTransfer::Configure() {
    if (!easy_) {
        Fail("Cannot create a transfer");
        return false;
    }
    CURL* easy = easy_.get();
    CURLcode failure = CURLE_OK;
    // Keeps the first failure and goes on, so one test after the last option covers them all. The
    // value's type reaches curl unchanged, hence the L suffixes and casts below.
    const auto set = [&](CURLoption option, auto value) {
        CURLcode code = curl_easy_setopt(easy, option, value);
        if (failure == CURLE_OK) failure = code;
    };
    const HttpOptions& options = request_.options_;
    set(CURLOPT_URL, request_.url_.c_str());
    set(CURLOPT_ERRORBUFFER, errorBuffer_.data());
    set(CURLOPT_WRITEFUNCTION, &HttpTransfer::OnWrite);
    set(CURLOPT_WRITEDATA, static_cast<void*>(this));
    set(CURLOPT_HEADERFUNCTION, &HttpTransfer::OnHeader);
    set(CURLOPT_HEADERDATA, static_cast<void*>(this));
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_PROTOCOLS_STR, "http,https,file");
    set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    set(CURLOPT_FOLLOWLOCATION, options.followRedirects ? 1L : 0L);
    set(CURLOPT_MAXREDIRS, kMaxRedirects);
    set(CURLOPT_CONNECTTIMEOUT_MS, options.connectTimeoutMs);
    set(CURLOPT_TIMEOUT_MS, options.timeoutMs);
    if (options.lowSpeedBytesPerSecond > 0 && options.lowSpeedSeconds > 0) {
        set(CURLOPT_LOW_SPEED_LIMIT, options.lowSpeedBytesPerSecond);
        set(CURLOPT_LOW_SPEED_TIME, options.lowSpeedSeconds);
    }
    // An announced length over the limit fails before the body; an unannounced one in OnWrite.
    if (options.maxBytes > 0) set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBytes));
    set(CURLOPT_SSL_VERIFYPEER, 1L);
    set(CURLOPT_SSL_VERIFYHOST, 2L);
    // curl does not copy this list, so it lives in a member and must outlast the transfer.
    for (const HttpHeader& header : options.headers) {
        std::string line = header.name + ": " + header.value;
        curl_slist* grown = curl_slist_append(requestHeaders_.get(), line.c_str());
        // A failed append leaves the old list as it was, still owned and later freed by
        // requestHeaders_.
        if (!grown) {
            failure = CURLE_OUT_OF_MEMORY;
            break;
        }
        (void)requestHeaders_.release();  // the grown list owns the old nodes
        // From the second header on, append returns the same head pointer, so a reset without the
        // release above would free the very list being stored.
        requestHeaders_.reset(grown);
    }
    if (requestHeaders_) set(CURLOPT_HTTPHEADER, requestHeaders_.get());
    // Tested before the file is opened, so a refused option leaves no temporary file behind.
    if (failure != CURLE_OK) {
        Fail(curl_easy_strerror(failure));
        return false;
    }
    request_.headerText_.reserve(kHeaderRoom);
    request_.error_.reserve(kErrorRoom);
    // The room never exceeds the limit: expectedBytes 5000 with maxBytes 2000 reserves 2000.
    // Downloads skip this, as their body never enters body_.
    if (request_.destinationPath_.empty() && options.expectedBytes > 0) {
        const std::uint64_t room = options.maxBytes > 0 ? std::min(options.expectedBytes, options.maxBytes)
                                                        : options.expectedBytes;
        request_.body_.reserve(static_cast<size_t>(room));
    }
    if (!request_.destinationPath_.empty()) {
        // Beside the destination, so the later rename stays within one directory. Opening with
        // "wb" empties a leftover of the same name.
        tempPath_ = request_.destinationPath_ + ".download";
        file_.reset(std::fopen(tempPath_.c_str(), "wb"));
        if (!file_) {
            Fail("Cannot write " + tempPath_ + ": " + std::strerror(errno));
            return false;
        }
    }
    return true;
}

size_t HttpTransfer::OnWrite(char* data, size_t size, size_t count, void* user) {
    auto& self = *static_cast<HttpTransfer*>(user);
    HttpRequest& request = self.request_;
    const size_t length = size * count;
    if (request.cancelled_) return 0;  // makes curl stop with a write error
    const std::uint64_t limit = request.options_.maxBytes;
    // With a limit of 1000 and 900 received, a chunk of 200 would make 1100 and is refused whole.
    // The flag lets Finish tell this from other write errors.
    if (limit > 0 && request.received_ + length > limit) {
        self.tooLarge_ = true;
        return 0;
    }
    curl_off_t expected = -1;
    if (curl_easy_getinfo(self.easy_.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &expected) == CURLE_OK) {
        request.expected_ = expected;
    }
    if (self.file_) {
        // A short write, such as on a full disk, returns 0 and ends the transfer with curl's write
        // error.
        if (std::fwrite(data, 1, length, self.file_.get()) != length) return 0;
    } else {
        // One growth to the announced length rather than many as the body comes in.
        if (request.body_.empty() && expected > 0 && (limit == 0 || static_cast<std::uint64_t>(expected) <= limit)) {
            request.body_.reserve(static_cast<size_t>(expected));
        }
        request.body_.append(data, length);
    }
    // Counted only once stored, so a refused chunk is not part of received_.
    request.received_ += length;
    return length;
}

// curl hands over one complete header line a call, the status line and the closing blank line
// included; the blank one has no colon and is dropped.
size_t HttpTransfer::OnHeader(char* data, size_t size, size_t count, void* user) {
    auto& self = *static_cast<HttpTransfer*>(user);
    HttpRequest& request = self.request_;
    const size_t length = size * count;
    const std::string_view line = TrimSpace(std::string_view(data, length));
    std::string& text = request.headerText_;
    if (line.starts_with("HTTP/")) {
        // A new answer (after a redirect or a "100 Continue"): only the final one's headers count.
        text.assign(line);
        // For "HTTP/1.1 200 OK" this is 15. StatusLine() cuts the text here and Headers() starts
        // splitting here, so it must change together with the assign.
        request.statusLength_ = line.size();
    } else if (line.find(':') != std::string_view::npos) {
        text += '\n';
        text += line;
    }
    // Dropped lines count as taken too, because any other number makes curl fail the transfer.
    return length;
}

// Needs an open file. fflush hands the buffer to the system and fsync waits for the disk; fclose
// stands on the left of its && so that it runs even after an earlier failure.
bool HttpTransfer::CloseFile() {
    std::FILE* file = file_.get();
    bool written = std::fflush(file) == 0 && ::fsync(::fileno(file)) == 0;
    written = std::fclose(file_.release()) == 0 && written;
    return written;
}

void HttpTransfer::Finish(CURLcode result) {
    long status = 0;
    curl_easy_getinfo(easy_.get(), CURLINFO_RESPONSE_CODE, &status);
    request_.status_ = status;
    request_.succeeded_ = false;
    // The texts are put together in the room taken at the start: this may run in a frame of play.
    std::string& error = request_.error_;
    // Comes first because a body refused in OnWrite reaches here as a plain write error, whose
    // text would hide the real reason.
    if (tooLarge_ || result == CURLE_FILESIZE_EXCEEDED) {
        error.assign("The answer is larger than the ");
        AppendNumber(error, request_.options_.maxBytes);
        error.append(" bytes allowed");
    } else if (result != CURLE_OK) {
        // The buffer stays empty when curl has no details to give; the general text for the code
        // then stands in.
        error.assign(errorBuffer_[0] != '\0' ? errorBuffer_.data() : curl_easy_strerror(result));
    } else if (status >= 400) {
        // curl reports a 404 as CURLE_OK, so the status has to be judged here. A file address has
        // status 0 and passes as a success.
        if (request_.statusLength_ > 0) {
            error.assign(request_.StatusLine());
        } else {
            error.assign("HTTP ");
            AppendNumber(error, static_cast<std::uint64_t>(status));
        }
    } else {
        request_.succeeded_ = true;
    }
    if (!file_) return;
    // What FinishFile needs, read now: from here on the request belongs to the game thread alone.
    fileWanted_ = request_.succeeded_;
    fileEmpty_ = request_.received_ == 0;
}

// A download lands under its real name only when it is whole, so a broken transfer never leaves a
// file that later reads as complete.
void HttpTransfer::FinishFile() {
    if (!file_) return;
    if (void (*hook)() = beforeFileSync.load()) hook();
    const bool closed = CloseFile();
    const std::string& destination = request_.destinationPath_;  // set at the start, never changed
    // At most one branch runs, and the rename is tried only for a wanted, fully written file that
    // is not empty.
    if (fileWanted_ && !closed) {
        fileError_ = "Cannot write " + tempPath_;
    } else if (fileWanted_ && fileEmpty_) {
        fileError_ = "Downloaded file is empty";
    } else if (fileWanted_ && std::rename(tempPath_.c_str(), destination.c_str()) != 0) {
        // The C calls: std::filesystem would build paths, that is allocate, for each name.
        fileError_ = "Cannot move " + tempPath_ + " to " + destination + ": " + std::strerror(errno);
    }
    // After a successful rename the temporary name is gone, so only the other outcomes have
    // something to delete.
    if (!fileWanted_ || !fileError_.empty()) ::unlink(tempPath_.c_str());
}

void HttpTransfer::ApplyFileResult() {
    // A cancelled request keeps its own error text.
    if (fileError_.empty() || request_.cancelled_) return;
    request_.succeeded_ = false;
    request_.error_ = std::move(fileError_);
}

void HttpTransfer::Abort() {
    if (!file_) return;
    // release() keeps the unique_ptr from closing the file a second time. After FinishFile the
    // pointer is already null and the test above returns.
    std::fclose(file_.release());
    ::unlink(tempPath_.c_str());
}

// Judges the address reached after redirects, not the one asked for. out is written only when the
// result is true.
bool HttpTransfer::ReachabilityHint(CURLcode result, NetworkReachability& out) const {
    char* effective = nullptr;
    if (curl_easy_getinfo(easy_.get(), CURLINFO_EFFECTIVE_URL, &effective) != CURLE_OK || !effective) return false;
    CURLU* parsed = curl_url();
    if (!parsed) return false;
    bool known = false;
    char* scheme = nullptr;
    char* host = nullptr;
    if (curl_url_set(parsed, CURLUPART_URL, effective, 0) == CURLUE_OK &&
        curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
        curl_url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK) {
        const std::string_view schemeText(scheme);
        if ((schemeText == "http" || schemeText == "https") && !IsLoopbackHost(host)) {
            curl_off_t connectTime = 0;
            curl_easy_getinfo(easy_.get(), CURLINFO_CONNECT_TIME_T, &connectTime);
            // A connect time above 0 proves a connection even if the transfer failed later: a
            // timeout in mid-body means reachable, a timeout before connecting means not. Other
            // errors say nothing.
            if (result == CURLE_OK || connectTime > 0) {
                out = NetworkReachability::ReachableViaLocalArea;
                known = true;
            } else if (result == CURLE_COULDNT_RESOLVE_HOST || result == CURLE_COULDNT_RESOLVE_PROXY ||
                       result == CURLE_COULDNT_CONNECT || result == CURLE_OPERATION_TIMEDOUT) {
                out = NetworkReachability::NotReachable;
                known = true;
            }
        }
    }
    // The URL parts are copies that the caller must free; the effective address belongs to the
    // handle and must not be freed.
    curl_free(scheme);
    curl_free(host);
    curl_url_cleanup(parsed);
    return known;
}

}  // namespace Engine

#endif
