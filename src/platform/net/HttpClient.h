#pragma once
// The curl multi handle (in the browser: the page's fetch) and every request it carries. Internal
// to the net library; the game reaches it through Http.
#ifndef __EMSCRIPTEN__
#include <curl/curl.h>
#endif

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/HttpOptions.h"

namespace Engine {

class HttpRequest;

class HttpClient {
public:
    HttpClient();
    ~HttpClient();  // cancels whatever is still running
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Adds a transfer; it moves only inside Pump. destinationPath empty: keep the body in memory.
    std::shared_ptr<HttpRequest> Start(std::string url, HttpOptions options, std::string destinationPath);
    // Runs one transfer to its end on the calling thread, without any client.
    static std::shared_ptr<HttpRequest> RunBlocking(std::string url, HttpOptions options);

    // Moves every transfer as far as it goes without waiting, then calls the callbacks of those
    // that ended.
    void Pump();
    void CancelAll();
    size_t ActiveCount() const { return active_.size() + failedEarly_.size(); }

    static void EnsureGlobalInit();

private:
    static std::shared_ptr<HttpRequest> Create(std::string url, HttpOptions options, std::string destinationPath);
    static void RunCallback(HttpRequest& request);
    static void Drop(HttpRequest& request);  // the transfer stopped and let go
    void RunEndedCallbacks();
    void CancelActive();  // every request in flight told it was cancelled; the lists emptied
#ifdef __EMSCRIPTEN__
    static void Complete(HttpRequest& request);
#else
    // The outcome of an ended transfer, on the calling thread; a download's file is left to the
    // file thread. CompleteNow does both, on the calling thread.
    static void Complete(HttpRequest& request, CURLcode result);
    static void CompleteNow(HttpRequest& request, CURLcode result);
    static void Settle(HttpRequest& request);  // done: the file's outcome taken, the transfer dropped
    void Detach(HttpRequest& request);
    void CollectSynced();
    void WaitForFileThread();
    void RunFileThread();

    CURLM* multi_ = nullptr;
    // A finished download's file is flushed to the disk and renamed on the file thread, so the
    // frame never waits on the disk; the request is done (and its callback runs) in a later pump.
    // Every list has room for every request, taken in Start.
    std::vector<std::shared_ptr<HttpRequest>> syncing_;  // game thread: handed to the file thread
    std::mutex fileLock_;
    std::condition_variable fileWake_, fileIdle_;
    std::vector<HttpRequest*> fileQueue_;  // guarded: to be finished, oldest first
    std::vector<HttpRequest*> fileDone_;   // guarded: finished, not yet collected
    int fileBusy_ = 0;                     // guarded: being finished now
    bool fileStop_ = false;                // guarded
    std::thread fileThread_;
#endif
    std::vector<std::shared_ptr<HttpRequest>> active_;       // in curl's hands, owner or not
    std::vector<std::shared_ptr<HttpRequest>> failedEarly_;  // failed before starting; reported on the next pump
    // Those a pump has ended, until their callbacks have run. Room for every request is taken in
    // Start, so a pump in a frame of play grows nothing.
    std::vector<std::shared_ptr<HttpRequest>> ended_;
};

}  // namespace Engine
