#include "platform/cloud/ConfigDownload.h"

#ifdef __EMSCRIPTEN__  // the desktop's download is ConfigDownload.cpp (curl)
#include <emscripten/fetch.h>

#include <strings.h>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace Engine {

namespace {

constexpr unsigned long kTimeoutMs = 30000;
constexpr size_t kMaxBody = 1 << 20;  // a configuration is a few hundred bytes

}  // namespace

bool ConfigDownload::StartNetwork() { return true; }

// A synchronous fetch, which the browser allows on a worker thread (this runs on the remote-config
// worker). It cannot be stopped half way: a stop asked meanwhile is honoured once it returns.
ConfigDownload ConfigDownload::Get(const std::string& url, std::stop_token stop) {
    ConfigDownload result;
    if (!url.starts_with("http://") && !url.starts_with("https://")) {
        result.error = "Protocol not supported";
        return result;
    }
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY | EMSCRIPTEN_FETCH_SYNCHRONOUS;
    attr.timeoutMSecs = kTimeoutMs;
    emscripten_fetch_t* fetch = emscripten_fetch(&attr, url.c_str());
    if (!fetch) {
        result.error = "the network layer could not be started";
        return result;
    }
    if (stop.stop_requested()) {
        emscripten_fetch_close(fetch);
        result.cancelled = true;
        result.error = "cancelled";
        return result;
    }
    if (fetch->status == 0) {
        result.error = "Couldn't connect to server";
    } else if (fetch->numBytes > kMaxBody) {
        result.error = "Failure writing output to destination";
    } else {
        result.status = static_cast<long>(fetch->status);
        result.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
        const size_t size = emscripten_fetch_get_response_headers_length(fetch);
        std::string text(size + 1, '\0');
        emscripten_fetch_get_response_headers(fetch, text.data(), text.size());
        char** headers = emscripten_fetch_unpack_response_headers(text.c_str());
        for (char** h = headers; h && h[0] && h[1]; h += 2) {
            if (strcasecmp(h[0], "Retry-After") != 0) continue;
            char* end = nullptr;
            const long seconds = std::strtol(h[1], &end, 10);
            if (end != h[1] && seconds >= 0) result.retryAfterSeconds = seconds;
        }
        if (headers) emscripten_fetch_free_unpacked_response_headers(headers);
    }
    emscripten_fetch_close(fetch);
    return result;
}

}  // namespace Engine

#endif
