/*
 * Performs one blocking HTTP GET with curl and returns everything about it in a single value.
 * While curl runs, it calls back into OnBody to collect the answer and OnProgress to notice a stop
 * request, both through one Transfer on the caller's stack. Transport failures end up in the error
 * text, whereas an HTTP error such as 404 counts as an answer and is reported through the status.
 */
#include "platform/cloud/ConfigDownload.h"

#ifndef __EMSCRIPTEN__  // the browser's download is ConfigDownloadWeb.cpp

#include <curl/curl.h>

#include <cstdlib>
#include <memory>
#include <mutex>

namespace Engine {

namespace {

constexpr long kConnectTimeoutMs = 10000;
constexpr long kTimeoutMs = 30000;
constexpr size_t kMaxBody = 1 << 20;  // a configuration is a few hundred bytes

// Shared by both callbacks; body points into the result being built, so it must stay valid until
// the transfer ends.
struct Transfer {
    std::string* body;
    std::stop_token stop;
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    // Returning fewer bytes than were offered makes curl abort with a write error. With 1040000
    // bytes held, a chunk of 16384 would exceed 1048576 and is refused; landing exactly on the
    // limit is accepted.
    if (t->body->size() + n > kMaxBody) return 0;  // refuse, the transfer fails
    t->body->append(data, n);
    return n;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // A non-zero return makes curl stop with CURLE_ABORTED_BY_CALLBACK, which Get turns into a
    // cancellation.
    return static_cast<Transfer*>(user)->stop.stop_requested() ? 1 : 0;
}

}  // namespace

bool ConfigDownload::StartNetwork() {
    static std::once_flag once;
    static bool ok = false;
    // Concurrent first callers wait here for the one that runs the set-up. The outcome is kept, so
    // a failed start is not tried again.
    std::call_once(once, [] { ok = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; });
    return ok;
}

ConfigDownload ConfigDownload::Get(const std::string& url, std::stop_token stop) {
    ConfigDownload result;
    if (!StartNetwork()) {
        result.error = "the network layer could not be started";
        return result;
    }
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl) {
        result.error = "the network layer could not be started";
        return result;
    }
    Transfer transfer{&result.body, stop};
    char errorText[CURL_ERROR_SIZE] = {};
    CURL* h = curl.get();
    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);  // worker thread: no signals for time-outs
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are followed, so their targets need the same limit on protocols as the first
    // address.
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, kConnectTimeoutMs);
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, kTimeoutMs);
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &OnProgress);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, &transfer);
    // Curl leaves the progress callback uncalled unless this is switched off, and cancelling would
    // then have no effect.
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);

    const CURLcode code = curl_easy_perform(h);
    // The stop token alone is not enough: a stop that comes after the transfer completed does not
    // discard the answer.
    if (code == CURLE_ABORTED_BY_CALLBACK && stop.stop_requested()) {
        result.cancelled = true;
        result.error = "cancelled";
        return result;
    }
    if (code != CURLE_OK) {
        // Curl may leave the buffer empty, in which case the general text for the code is used.
        result.error = errorText[0] != '\0' ? errorText : curl_easy_strerror(code);
        return result;
    }
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &result.status);
    curl_header* retry = nullptr;
    // Request -1 means the last one, so after redirects the header comes from the final answer.
    if (curl_easy_header(h, "Retry-After", 0, CURLH_HEADER, -1, &retry) == CURLHE_OK && retry != nullptr) {
        char* end = nullptr;
        const long seconds = std::strtol(retry->value, &end, 10);
        // "120" gives 120; a header in date form has no leading digits, so the end pointer does
        // not move and the value stays -1.
        if (end != retry->value && seconds >= 0) result.retryAfterSeconds = seconds;
    }
    return result;
}

}  // namespace Engine

#endif
