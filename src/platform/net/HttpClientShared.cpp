// What the desktop's client (curl) and the browser's (the page's fetch) do alike: making a request
// with its transfer, dropping a transfer, and running the callbacks of the requests a pump ended.
#include "platform/net/HttpClient.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/HttpTransfer.h"

namespace Engine {

std::shared_ptr<HttpRequest> HttpClient::Create(std::string url, HttpOptions options, std::string destinationPath) {
    auto request = std::make_shared<HttpRequest>(HttpRequest::Key{}, std::move(url), std::move(options),
                                                 std::move(destinationPath));
    request->transfer_ = std::make_unique<HttpTransfer>(*request);
    if (!request->transfer_->Configure()) request->transfer_.reset();
    return request;
}

void HttpClient::Drop(HttpRequest& request) {
    request.transfer_->Abort();
    request.transfer_.reset();
}

void HttpClient::RunCallback(HttpRequest& request) {
    // Moved out first so a callback holding the request cannot keep itself alive.
    auto callback = std::move(request.options_.onComplete);
    request.options_.onComplete = nullptr;
    if (callback && !request.cancelled_) callback(request);
}

void HttpClient::RunEndedCallbacks() {
    // Callbacks may start requests (which may move ended_) or cancel them, so the walk goes by
    // index and holds each request itself. A pump inside a callback runs the rest and empties the
    // list; a callback runs once, as RunCallback takes it out first.
    for (size_t i = 0; i < ended_.size(); ++i) {
        std::shared_ptr<HttpRequest> request = ended_[i];
        RunCallback(*request);
    }
    ended_.clear();
}

void HttpClient::CancelActive() {
    for (const auto& request : active_) {
#ifndef __EMSCRIPTEN__
        Detach(*request);
#endif
        Drop(*request);
        if (!request->done_) request->MarkCancelled();
    }
    active_.clear();
    failedEarly_.clear();
    ended_.clear();
}

}  // namespace Engine
