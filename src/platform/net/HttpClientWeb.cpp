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

std::shared_ptr<HttpRequest> HttpClient::Create(std::string url, HttpOptions options, std::string destinationPath) {
    auto request = std::make_shared<HttpRequest>(HttpRequest::Key{}, std::move(url), std::move(options),
                                                 std::move(destinationPath));
    request->transfer_ = std::make_unique<HttpTransfer>(*request);
    if (!request->transfer_->Configure()) request->transfer_.reset();
    return request;
}

std::shared_ptr<HttpRequest> HttpClient::Start(std::string url, HttpOptions options, std::string destinationPath) {
    auto request = Create(std::move(url), std::move(options), std::move(destinationPath));
    if (request->transfer_) request->transfer_->Start(false);
    // Callbacks run only inside Pump, even for a request that could not start.
    (request->transfer_ ? active_ : failedEarly_).push_back(request);
    ended_.reserve(ended_.size() + active_.size() + failedEarly_.size());
    return request;
}

std::shared_ptr<HttpRequest> HttpClient::RunBlocking(std::string url, HttpOptions options) {
    auto request = Create(std::move(url), std::move(options), {});
    if (request->transfer_) {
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
    if (transfer.ReachabilityHint(hint)) Http::NoteReachability(hint);
    request.transfer_.reset();
}

void HttpClient::RunCallback(HttpRequest& request) {
    auto callback = std::move(request.options_.onComplete);
    request.options_.onComplete = nullptr;
    if (callback && !request.cancelled_) callback(request);
}

void HttpClient::Pump() {
    for (auto& request : failedEarly_) ended_.push_back(std::move(request));
    failedEarly_.clear();
    const std::uint64_t now = SDL_GetTicks64();
    std::erase_if(active_, [this, now](std::shared_ptr<HttpRequest>& request) {
        if (request->cancelled_) {
            request->transfer_->Abort();
            request->transfer_.reset();
            return true;
        }
        if (!request->transfer_->Ended(now)) return false;
        Complete(*request);
        ended_.push_back(std::move(request));
        return true;
    });
    for (size_t i = 0; i < ended_.size(); ++i) {
        std::shared_ptr<HttpRequest> request = ended_[i];
        RunCallback(*request);
    }
    ended_.clear();
}

void HttpClient::CancelAll() {
    for (const auto& request : active_) {
        request->transfer_->Abort();
        request->transfer_.reset();
        if (!request->done_) request->MarkCancelled();
    }
    active_.clear();
    failedEarly_.clear();
    ended_.clear();
}

}  // namespace Engine

#endif
