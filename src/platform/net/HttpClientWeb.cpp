/*
 * Carries requests on the page's fetch. Start sets the transfer going straight away, and Pump
 * looks for those that have ended, completes them and runs their callbacks. There is no file
 * thread here, so a transfer is finished and dropped within one pump.
 */
#include "platform/net/HttpClient.h"

#ifdef __EMSCRIPTEN__  // the desktop's client is HttpClient.cpp (curl's multi interface)
#include <SDL2/SDL.h>

#include <algorithm>

#include "platform/net/Http.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/HttpTransfer.h"

namespace Engine {

// The page's fetches answer between frames, on the game thread; Pump collects those that ended.
void HttpClient::EnsureGlobalInit() {}

HttpClient::HttpClient() = default;

HttpClient::~HttpClient() { CancelAll(); }

std::shared_ptr<HttpRequest> HttpClient::Start(std::string url, HttpOptions options, std::string destinationPath) {
    auto request = Create(std::move(url), std::move(options), std::move(destinationPath));
    if (request->transfer_) request->transfer_->Start(false);
    // Callbacks run only inside Pump, even for a request that could not start.
    (request->transfer_ ? active_ : failedEarly_).push_back(request);
    // Room for every request that could end, plus those already waiting: 2 waiting, 3 active and 1
    // failed early make 6.
    ended_.reserve(ended_.size() + active_.size() + failedEarly_.size());
    return request;
}

std::shared_ptr<HttpRequest> HttpClient::RunBlocking(std::string url, HttpOptions options) {
    auto request = Create(std::move(url), std::move(options), {});
    if (request->transfer_) {
        // Complete follows directly, so this path relies on the transfer having ended when
        // Start(true) returns.
        request->transfer_->Start(true);
        Complete(*request);
    }
    RunCallback(*request);
    return request;
}

void HttpClient::Complete(HttpRequest& request) {
    HttpTransfer& transfer = *request.transfer_;
    transfer.Finish();
    NetworkReachability hint;
    // Must come before the reset, as the hint is read from the transfer.
    if (transfer.ReachabilityHint(hint)) Http::NoteReachability(hint);
    request.transfer_.reset();
}

void HttpClient::Pump() {
    for (auto& request : failedEarly_) ended_.push_back(std::move(request));
    failedEarly_.clear();
    const std::uint64_t now = SDL_GetTicks64();
    std::erase_if(active_, [this, now](std::shared_ptr<HttpRequest>& request) {
        // Tested before Ended, so a cancelled request is dropped without reaching ended_ or its
        // callback.
        if (request->cancelled_) {
            Drop(*request);
            return true;
        }
        if (!request->transfer_->Ended(now)) return false;
        Complete(*request);
        ended_.push_back(std::move(request));
        return true;
    });
    RunEndedCallbacks();
}

void HttpClient::CancelAll() { CancelActive(); }

}  // namespace Engine

#endif
