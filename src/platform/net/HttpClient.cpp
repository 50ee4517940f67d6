/*
 * Carries HTTP requests over a curl multi handle that moves only in Pump. Start puts a request
 * into active_ or failedEarly_. Once curl reports it ended, it is settled at once or, if its
 * transfer has a file, goes through syncing_ and the file thread first; it then reaches ended_,
 * whose callbacks finish the pump. The file thread works on raw pointers, so syncing_ must own a
 * request until that thread has let it go. RunBlocking uses none of these lists.
 */
#include "platform/net/HttpClient.h"

#ifndef __EMSCRIPTEN__  // the browser's client is HttpClientWeb.cpp

#include <algorithm>
#include <mutex>

#include "platform/core/Log.h"
#include "platform/net/Http.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/HttpTransfer.h"

namespace Engine {

// RunBlocking can get here on a worker thread while the game thread builds a client, so call_once
// lets one caller initialise curl and makes the others wait.
void HttpClient::EnsureGlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) Debug::LogError("HTTP: curl_global_init failed");
    });
}

HttpClient::HttpClient() {
    EnsureGlobalInit();
    multi_ = curl_multi_init();
    if (!multi_) Debug::LogError("HTTP: curl_multi_init failed");
    fileThread_ = std::thread([this] { RunFileThread(); });
}

// The order matters: CancelAll waits for file work and takes the easy handles off the multi
// handle, then the thread is stopped and joined, and the multi handle goes last.
HttpClient::~HttpClient() {
    CancelAll();
    {
        std::lock_guard lock(fileLock_);
        fileStop_ = true;
    }
    fileWake_.notify_all();
    fileThread_.join();
    if (multi_) curl_multi_cleanup(multi_);
}

void HttpClient::RunFileThread() {
    std::unique_lock lock(fileLock_);
    while (true) {
        fileWake_.wait(lock, [this] { return fileStop_ || !fileQueue_.empty(); });
        // The stop flag alone does not end the thread; files still queued are finished first.
        if (fileQueue_.empty()) return;
        HttpRequest* request = fileQueue_.front();
        fileQueue_.erase(fileQueue_.begin());
        ++fileBusy_;
        // The disk work runs unlocked so that a pump can queue and collect meanwhile. fileBusy_ is
        // raised beforehand, so WaitForFileThread does not take an empty queue for an idle thread.
        lock.unlock();
        request->transfer_->FinishFile();
        lock.lock();
        --fileBusy_;
        fileDone_.push_back(request);
        fileIdle_.notify_all();
    }
}

void HttpClient::WaitForFileThread() {
    std::unique_lock lock(fileLock_);
    fileIdle_.wait(lock, [this] { return fileQueue_.empty() && fileBusy_ == 0; });
}

// Matches each raw pointer from the file thread to its owner in syncing_, then moves that owner to
// ended_ for its callback.
void HttpClient::CollectSynced() {
    std::lock_guard lock(fileLock_);
    for (HttpRequest* done : fileDone_) {
        auto found = std::find_if(syncing_.begin(), syncing_.end(),
                                  [done](const std::shared_ptr<HttpRequest>& r) { return r.get() == done; });
        if (found == syncing_.end()) continue;
        Settle(**found);
        ended_.push_back(std::move(*found));
        syncing_.erase(found);
    }
    fileDone_.clear();
}

std::shared_ptr<HttpRequest> HttpClient::Start(std::string url, HttpOptions options, std::string destinationPath) {
    auto request = Create(std::move(url), std::move(options), std::move(destinationPath));
    // Without a multi handle the request fails here, yet it is still returned and its callback
    // waits for the next pump.
    if (request->transfer_ && !multi_) {
        Drop(*request);
        request->error_ = "HTTP client unavailable";
        request->done_ = true;
    }
    if (request->transfer_) {
        CURLMcode added = curl_multi_add_handle(multi_, request->transfer_->Easy());
        if (added != CURLM_OK) {
            Drop(*request);
            request->error_ = curl_multi_strerror(added);
            request->done_ = true;
        }
    }
    // Callbacks run only inside Pump, even for a request that could not start.
    (request->transfer_ ? active_ : failedEarly_).push_back(request);
    // Any request may later move to another list, so each gets room for all. With 3 active, 1
    // failed early and 2 syncing, all is 6; ended_ adds the entries it still holds, since a
    // callback may call Start during the walk.
    const size_t all = active_.size() + failedEarly_.size() + syncing_.size();
    ended_.reserve(ended_.size() + all);
    syncing_.reserve(all);
    {
        std::lock_guard lock(fileLock_);
        fileQueue_.reserve(all);
        fileDone_.reserve(all);
    }
    return request;
}

std::shared_ptr<HttpRequest> HttpClient::RunBlocking(std::string url, HttpOptions options) {
    EnsureGlobalInit();
    auto request = Create(std::move(url), std::move(options), {});
    if (request->transfer_) CompleteNow(*request, curl_easy_perform(request->transfer_->Easy()));
    RunCallback(*request);
    return request;
}

// Leaves the transfer in place, because FinishFile and Settle still need it.
void HttpClient::Complete(HttpRequest& request, CURLcode result) {
    HttpTransfer& transfer = *request.transfer_;
    transfer.Finish(result);
    NetworkReachability hint;
    if (transfer.ReachabilityHint(result, hint)) Http::NoteReachability(hint);
}

void HttpClient::CompleteNow(HttpRequest& request, CURLcode result) {
    Complete(request, result);
    request.transfer_->FinishFile();
    Settle(request);
}

// The file's outcome is taken before the transfer is destroyed, and done_ is set last.
void HttpClient::Settle(HttpRequest& request) {
    if (request.transfer_) request.transfer_->ApplyFileResult();
    request.transfer_.reset();
    request.done_ = true;
}

void HttpClient::Detach(HttpRequest& request) { curl_multi_remove_handle(multi_, request.transfer_->Easy()); }

// Early failures and finished files are gathered before curl moves, so a download handed to the
// file thread below is collected by a later pump.
void HttpClient::Pump() {
    for (auto& request : failedEarly_) ended_.push_back(std::move(request));
    failedEarly_.clear();
    CollectSynced();

    // Cancelled requests skip ended_, so their callbacks do not run. Detach comes before Drop
    // because curl wants an easy handle off the multi handle before it is cleaned up.
    std::erase_if(active_, [this](const std::shared_ptr<HttpRequest>& request) {
        if (!request->cancelled_) return false;
        Detach(*request);
        Drop(*request);
        return true;
    });

    if (!active_.empty()) {
        int running = 0;
        CURLMcode performed = curl_multi_perform(multi_, &running);
        if (performed != CURLM_OK) Debug::LogError(std::string("HTTP: ") + curl_multi_strerror(performed));
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi_, &queued)) {
            if (message->msg != CURLMSG_DONE) continue;
            CURL* easy = message->easy_handle;
            // Copied out now, since removing the handle from the multi handle invalidates the
            // message.
            const CURLcode result = message->data.result;
            auto found = std::find_if(active_.begin(), active_.end(), [easy](const auto& request) {
                return request->transfer_ && request->transfer_->Easy() == easy;
            });
            if (found == active_.end()) continue;
            std::shared_ptr<HttpRequest> request = std::move(*found);
            active_.erase(found);
            Detach(*request);
            // Catches a request cancelled after the sweep above.
            if (request->cancelled_) {
                Drop(*request);
                continue;
            }
            Complete(*request, result);
            if (request->transfer_->HasFile()) {
                // Taken before the move empties request. The owner enters syncing_ before the file
                // thread can see the pointer.
                HttpRequest* raw = request.get();
                syncing_.push_back(std::move(request));
                {
                    std::lock_guard lock(fileLock_);
                    fileQueue_.push_back(raw);
                }
                fileWake_.notify_one();
                continue;
            }
            Settle(*request);
            ended_.push_back(std::move(request));
        }
    }

    RunEndedCallbacks();
}

// Downloads in syncing_ end as done with their file's outcome, while unfinished active ones are
// marked cancelled; neither kind gets its callback. The wait comes first so that the file thread
// holds no pointer when the owners are released.
void HttpClient::CancelAll() {
    // A file being put in place is finished first: it is whole, and its transfer must outlive it.
    WaitForFileThread();
    {
        std::lock_guard lock(fileLock_);
        fileDone_.clear();
    }
    for (const auto& request : syncing_) Settle(*request);
    syncing_.clear();
    CancelActive();
}

}  // namespace Engine

#endif
