#include "platform/net/HttpTransfer.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "platform/net/HttpRequest.h"

namespace Engine {
namespace {

constexpr long kMaxRedirects = 20;

std::string_view Trim(std::string_view text) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

bool IsLoopbackHost(std::string_view host) {
    return host == "localhost" || host.starts_with("127.") || host == "[::1]" || host == "::1";
}

}  // namespace

HttpTransfer::HttpTransfer(HttpRequest& request) : request_(request), easy_(curl_easy_init()) {}

HttpTransfer::~HttpTransfer() = default;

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
    for (const HttpHeader& header : options.headers) {
        std::string line = header.name + ": " + header.value;
        curl_slist* grown = curl_slist_append(requestHeaders_.get(), line.c_str());
        if (!grown) {
            failure = CURLE_OUT_OF_MEMORY;
            break;
        }
        (void)requestHeaders_.release();  // the grown list owns the old nodes
        requestHeaders_.reset(grown);
    }
    if (requestHeaders_) set(CURLOPT_HTTPHEADER, requestHeaders_.get());
    if (failure != CURLE_OK) {
        Fail(curl_easy_strerror(failure));
        return false;
    }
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

size_t HttpTransfer::OnWrite(char* data, size_t size, size_t count, void* user) {
    auto& self = *static_cast<HttpTransfer*>(user);
    HttpRequest& request = self.request_;
    const size_t length = size * count;
    if (request.cancelled_) return 0;  // makes curl stop with a write error
    const std::uint64_t limit = request.options_.maxBytes;
    if (limit > 0 && request.received_ + length > limit) {
        self.tooLarge_ = true;
        return 0;
    }
    if (self.file_) {
        if (std::fwrite(data, 1, length, self.file_.get()) != length) return 0;
    } else {
        request.body_.append(data, length);
    }
    request.received_ += length;
    curl_off_t expected = -1;
    if (curl_easy_getinfo(self.easy_.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &expected) == CURLE_OK) {
        request.expected_ = expected;
    }
    return length;
}

size_t HttpTransfer::OnHeader(char* data, size_t size, size_t count, void* user) {
    auto& self = *static_cast<HttpTransfer*>(user);
    HttpRequest& request = self.request_;
    const size_t length = size * count;
    std::string_view line = Trim(std::string_view(data, length));
    if (line.starts_with("HTTP/")) {
        // A new answer (after a redirect or a "100 Continue"): only the final one's headers count.
        request.statusLine_ = std::string(line);
        request.headers_.clear();
    } else if (size_t colon = line.find(':'); colon != std::string_view::npos) {
        request.headers_.push_back(
            {std::string(Trim(line.substr(0, colon))), std::string(Trim(line.substr(colon + 1)))});
    }
    return length;
}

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
    request_.done_ = true;
    request_.succeeded_ = false;
    if (tooLarge_ || result == CURLE_FILESIZE_EXCEEDED) {
        request_.error_ = "The answer is larger than the " + std::to_string(request_.options_.maxBytes) +
                          " bytes allowed";
    } else if (result != CURLE_OK) {
        request_.error_ = errorBuffer_[0] != '\0' ? std::string(errorBuffer_.data()) : curl_easy_strerror(result);
    } else if (status >= 400) {
        request_.error_ = request_.statusLine_.empty() ? "HTTP " + std::to_string(status) : request_.statusLine_;
    } else {
        request_.succeeded_ = true;
    }
    if (!file_) return;
    // A download lands under its real name only when it is whole, so a broken transfer never
    // leaves a file that later reads as complete.
    const bool closed = CloseFile();
    std::error_code ignored;
    if (request_.succeeded_ && !closed) {
        request_.succeeded_ = false;
        request_.error_ = "Cannot write " + tempPath_;
    } else if (request_.succeeded_ && request_.received_ == 0) {
        request_.succeeded_ = false;
        request_.error_ = "Downloaded file is empty";
    }
    if (request_.succeeded_) {
        std::error_code error;
        std::filesystem::rename(tempPath_, request_.destinationPath_, error);
        if (error) {
            request_.succeeded_ = false;
            request_.error_ = "Cannot move " + tempPath_ + " to " + request_.destinationPath_ + ": " + error.message();
        }
    }
    if (!request_.succeeded_) std::filesystem::remove(tempPath_, ignored);
}

void HttpTransfer::Abort() {
    if (!file_) return;
    std::fclose(file_.release());
    std::error_code ignored;
    std::filesystem::remove(tempPath_, ignored);
}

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
    curl_free(scheme);
    curl_free(host);
    curl_url_cleanup(parsed);
    return known;
}

}  // namespace Engine
